/*
 * Prints the Radio Information dialog into a PDF file and reads the file back to check its text
 * and page shape. Two dialogs are nested: opening the information dialog runs a handler that
 * presses Print, and that press opens the print set-up, answered by a second handler. AnswerSetup
 * therefore has to come before PressPrint, and any message box answer must be scripted before it
 * too.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include "RadioLinkFixture.h"
#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "link/RadioInfo.h"
#include "platform/MessageBoxStyle.h"
#include "support/PdfPages.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/ScopedLocale.h"

namespace {

// Print of the Radio Information dialog, against the simulated radio, into a PDF file.
class RadioInfoPrintTest : public RadioLinkFixture {
protected:
    void SetUp() override {
        RadioLinkFixture::SetUp();
        // The program around the dialog prints its page.
        app_test::StartFrame();
    }

    // Answers the print set-up, once the dialog is open: the application's printer writes the
    // PDF file in the orientation.
    void AnswerSetup(QPageLayout::Orientation orientation, int result) {
        // Only remembered here. The answer is queued later, from inside the open dialog.
        orientation_ = orientation;
        setupResult_ = result;
    }

    // Opens the dialog and presses its Print button.
    void PressPrint() {
        // Registered before RunCommand opens the dialog. The cast to a reference throws if some
        // other dialog turns up first.
        test_objects::Modal().HandleNextDialog([this](QDialog& dialog) {
            // Must come before the click, which opens the print set-up before it returns.
            QueueSetupAnswer();
            auto& info = dynamic_cast<CRadioInfo&>(dialog);
            info.GetItem<QPushButton>(CRadioInfo::kPrintButton)->click();
            return FormDialog::kIdOk;
        });
        CRadioInfo::RunCommand(&owner_);
    }

    void QueueSetupAnswer() {
        // Orientation and result are captured by value, as they stand when the answer is queued.
        test_objects::Modal().HandleNextDialog([this, orientation = orientation_,
                                                result = setupResult_](QDialog& dialog) {
            QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf_);
            printer->setPageOrientation(orientation);
            return result;
        });
    }

    QWidget owner_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    int setupResult_ = QDialog::Accepted;
    // The same path serves each print of a test, so a file left by one print has to be removed
    // before checking that another made none.
    const QString pdf_ = QDir(test_objects::TemporaryFolder()).filePath("radio-info.pdf");
};

TEST_F(RadioInfoPrintTest, PrintsOnePageWithTheHeaderAndTheDialogsValues) {
    // The date in the C library's own format, whatever the machine's locale.
    const ScopedLocale timeFormat(LC_TIME, "C");
    AnswerSetup(QPageLayout::Portrait, QDialog::Accepted);
    PressPrint();
    const QStringList pages = PdfPages(pdf_);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.front();
    // The word boundary after the 1 keeps page numbers such as 10 from matching.
    EXPECT_TRUE(page.contains(QRegularExpression("05/04/26 10:20:30\\s+" + Text(10009006) +
                                                 " :\\s+1\\b")))
        << page.toStdString();
    EXPECT_TRUE(page.contains("ZTR-5K " + Text(10009003)));
    EXPECT_TRUE(page.contains(Text(10021001)));
    EXPECT_TRUE(page.contains(Text(10021005)));
    for (const auto& [label, value] : {std::pair{10021004, "K1.02.03"},
                                       std::pair{10021008, "HVN-R716:"},
                                       std::pair{10021003, "3AC5"},
                                       std::pair{10021028, "URC-TEXT1"}}) {
        // The value is escaped because the dots in "K1.02.03" would otherwise match any character.
        EXPECT_TRUE(page.contains(QRegularExpression(Text(label) + "\\s+" +
                                                     QRegularExpression::escape(value))))
            << label;
    }
    const QSizeF size = PdfPageSize(pdf_);
    EXPECT_GT(size.height(), size.width());
    EXPECT_TRUE(Boxes().empty());
}

// Three rounds: landscape with the question cancelled, landscape confirmed, and a rejected set-up.
// Only the middle one may leave a file.
TEST_F(RadioInfoPrintTest, LandscapeAsksFirstAndCancelledSetUpPrintsNothing) {
    AnswerSetup(QPageLayout::Landscape, QDialog::Accepted);
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    PressPrint();
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].text, Text(10026194));
    EXPECT_EQ(Boxes()[0].caption, Text(10025002));
    EXPECT_FALSE(QFile::exists(pdf_));

    AnswerSetup(QPageLayout::Landscape, QDialog::Accepted);
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    PressPrint();
    EXPECT_EQ(PdfPages(pdf_).size(), 1);
    const QSizeF size = PdfPageSize(pdf_);
    // The page comes out upright although landscape was chosen and confirmed.
    EXPECT_GT(size.height(), size.width());
    // Without this the last check would find the file of the round before.
    QFile::remove(pdf_);

    AnswerSetup(QPageLayout::Portrait, QDialog::Rejected);
    PressPrint();
    EXPECT_FALSE(QFile::exists(pdf_));
}

}  // namespace
