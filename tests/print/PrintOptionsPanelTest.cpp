/*
 * Drives the print options panel through its own widgets and checks what it shows, plans and
 * prints. The fixture sets up the application frame, the memory defaults and then a fresh panel
 * for each test. Ticks and button presses go in as clicks, and the results come back as item
 * texts, enabled states and page counts. PlannedPages reads the panel's options into a record and
 * plans them separately, which gives a number to hold against the page label, the preview and the
 * PDF files.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/ModelInfoItems.h"
#include "platform/ProcessObjects.h"
#include "print/PrintOptionsPanel.h"
#include "print/PrintPlan.h"
#include "support/PdfPages.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

using Panel = PrintOptionsPanel;

class PrintOptionsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program around the panel keeps the print document.
        app_test::StartFrame();
        CMemory::Instance().InitDefaults(true);
        panel_.InitDialog();
    }

    // Takes an index into kItemRows, not a widget id. The index is not checked, so it must lie
    // below kItemCount.
    static int InputId(int item) { return Panel::kItemRows[std::size_t(item)].inputId; }
    // Setting the text from code does not emit Qt's textEdited signal, so the range handler is
    // called by hand afterwards.
    void Type(int item, const char* text) {
        panel_.GetItem<QLineEdit>(InputId(item))->setText(QString::fromLatin1(text));
        panel_.OnRangeEdit(item);
    }
    // Tries the item as a line edit first and falls back to a label, which lets one helper read
    // both the range edits and the page count.
    QString Shown(int item) const {
        if (auto* edit = panel_.GetItem<QLineEdit>(InputId(item)); edit != nullptr) {
            return edit->text();
        }
        return panel_.GetItem<QLabel>(InputId(item))->text();
    }
    // A click toggles a check box, so a second Tick of the same item takes the tick away again. Qt
    // ignores a click on a disabled button.
    void Tick(int item) { panel_.GetItem<QAbstractButton>(InputId(item))->click(); }
    void Press(int button) { panel_.GetItem<QPushButton>(button)->click(); }
    // Plans for orientation 1, so the counts expected below hold for that orientation.
    int PlannedPages() const {
        PrintOptions record;
        panel_.ReadOptions(record);
        CPrintPlan plan;
        return plan.PlanPages(1, record);
    }
    // The application's printer writes this PDF file.
    QString PrintIntoPdf(const QString& name) {
        // The printer is shared by the application, so this must run before the press that prints,
        // and a later call sends further output to another file.
        const QString path = QDir(test_objects::TemporaryFolder()).filePath(name);
        QPrinter& printer = ProcessObjects::Current().Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return path;
    }

    Panel panel_;
};

TEST_F(PrintOptionsPanelTest, RangeEditsClampAndKeepTheirRangeInOrder) {
    EXPECT_EQ(Shown(Panel::kZoneFromItem), "1");
    EXPECT_EQ(Shown(Panel::kZoneToItem), "128");
    // With the end at 20, a start of 200 is first clamped to 128 and then pushes the end up to 128
    // as well.
    Type(Panel::kZoneToItem, "20");
    Type(Panel::kZoneFromItem, "200");
    EXPECT_EQ(Shown(Panel::kZoneFromItem), "128");
    EXPECT_EQ(Shown(Panel::kZoneToItem), "128");

    // The reverse case: an end of 3 below the start of 5 pulls the start down to 3.
    Type(Panel::kSystemFromItem, "5");
    Type(Panel::kSystemToItem, "3");
    EXPECT_EQ(Shown(Panel::kSystemFromItem), "3");
    EXPECT_EQ(Shown(Panel::kSystemToItem), "3");

    // Values passed in from code are not clamped like typed ones. Those outside the range (0, 129
    // and 17) leave their edit empty, while 16 is still accepted.
    panel_.SetRanges(0, 129, 17, 16);
    EXPECT_EQ(Shown(Panel::kZoneFromItem), "");
    EXPECT_EQ(Shown(Panel::kZoneToItem), "");
    EXPECT_EQ(Shown(Panel::kSystemFromItem), "");
    EXPECT_EQ(Shown(Panel::kSystemToItem), "16");
}

TEST_F(PrintOptionsPanelTest, ItemRulesLeaveOnlyTheOfferedSectionsUsable) {
    for (int item = 0; item < Panel::kItemCount; ++item) {
        const SettingItemDesc& row = Panel::kItemRows[std::size_t(item)];
        if (row.inputId == 0 || row.kind == ItemKind::StaticText) {
            continue;
        }
        const bool offered = item <= 21 && item != 6 && item != 9 && item != 10 && item != 11 &&
                             item != 12 && item != 17 && item != 18 && item != 20;
        EXPECT_EQ(panel_.IsItemEnabled(row.inputId), offered) << "item " << item;
        // The second control of a row starts disabled even where the item itself is offered.
        if (row.extraId != 0) {
            EXPECT_FALSE(panel_.IsItemEnabled(row.extraId)) << "item " << item;
        }
    }
}

TEST_F(PrintOptionsPanelTest, PageCountFollowsTheTicks) {
    EXPECT_EQ(Shown(Panel::kPageCountItem), " 1");
    // Item 4 leaves the count at 1, item 5 adds 4 pages and item 13 adds another 13, which makes
    // 18.
    Tick(4);
    EXPECT_EQ(Shown(Panel::kPageCountItem), " 1");
    Tick(5);
    EXPECT_EQ(Shown(Panel::kPageCountItem), " 5");
    Tick(13);
    EXPECT_EQ(Shown(Panel::kPageCountItem), " 18");
    Press(Panel::kSelectAllButton);
    EXPECT_GT(PlannedPages(), 18);
    EXPECT_EQ(Shown(Panel::kPageCountItem), QString(" %1").arg(PlannedPages()));
    // Item 9 is not offered, so selecting all must pass over it.
    EXPECT_FALSE(panel_.GetItem<QAbstractButton>(InputId(9))->isChecked());
    Press(Panel::kClearAllButton);
    EXPECT_EQ(Shown(Panel::kPageCountItem), " 1");
}

TEST_F(PrintOptionsPanelTest, PreviewShowsThePlannedPagesAndItsPrintWritesThem) {
    for (const int item : {1, 4, 8, 16}) {
        Tick(item);
    }
    const int planned = PlannedPages();
    ASSERT_EQ(planned, 3);
    const QString previewPdf = PrintIntoPdf(QStringLiteral("preview.pdf"));
    // Starts at -1, so the comparison with the planned count fails if the handler never runs.
    int previewPages = -1;
    // The handlers are queued before the action that opens their dialog, because a modal dialog
    // runs inside that call.
    test_objects::Modal().HandleNextDialog([&previewPages](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        preview->updatePreview();
        previewPages = preview->pageCount();
        // Its Print asks for the printer, then prints what it shows.
        test_objects::Modal().HandleNextDialog([](QDialog& print) {
            EXPECT_NE(dynamic_cast<QPrintDialog*>(&print), nullptr);
            return int(QDialog::Accepted);
        });
        // The action is looked up by its text in Qt's own translation context, so the match also
        // works under a translated Qt.
        for (QAction* action : dialog.findChildren<QAction*>()) {
            if (action->text() == QPrintPreviewDialog::tr("Print")) {
                action->trigger();
            }
        }
        return dialog.result();
    });
    Press(Panel::kPrintPreviewButton);
    EXPECT_EQ(previewPages, planned);
    const QStringList previewed = PdfPages(previewPdf);
    ASSERT_EQ(previewed.size(), planned);
    // The model block of the header, on every page.
    const auto modelRow = CModelInfoItems::GetModelInfoItemRow(CModelInfoItems::kModelTypeItem);
    ASSERT_TRUE(modelRow.has_value());
    for (const QString& page : previewed) {
        EXPECT_TRUE(page.contains(CLanguage::Instance().GetUiText(modelRow->textNumber)));
    }

    // A second file keeps this output apart from the preview's pages.
    const QString printedPdf = PrintIntoPdf(QStringLiteral("printed.pdf"));
    Press(FormDialog::kIdOk);
    EXPECT_EQ(PdfPages(printedPdf).size(), planned);
}

}  // namespace
