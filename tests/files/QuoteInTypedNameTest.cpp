#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <vector>

#include "DataFileFixture.h"
#include "TextExchangeFixture.h"
#include "core/Language.h"
#include "files/ExportData.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace files_test {
namespace {

// The save chooser takes a double quote as the start or end of a name in quotes; a name typed
// with one is refused with this message while the chooser stays open.
QString QuoteRefusal() {
    return CLanguage::Instance().GetUiText(10026230);
}

// Types the name with a quote, then, after the message, the plain one; answers what is in the
// folder afterwards.
QStringList SaveTypingAQuoteFirst(const QString& folder, const QString& plain,
                                  const std::function<void()>& save) {
    test_objects::FileDialogs().AnswerNext(folder + "Q/dq\"x" + plain.mid(plain.indexOf('.')));
    test_objects::FileDialogs().AnswerNext(folder + "Q/" + plain);
    save();
    return QDir(folder + "Q").entryList(QDir::Files) + QDir(folder).entryList(QDir::Files);
}

using QuoteInTypedName = DataFileTest;

TEST_F(QuoteInTypedName, SaveAsSavesOnlyUnderANameTypedWithoutIt) {
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("Q")));
    const QStringList files = SaveTypingAQuoteFirst(Folder(), QStringLiteral("site.dat"), [] {
        EXPECT_EQ(CDataFile::Instance().SaveAs(nullptr, CDataFile::kSaveData), 1);
    });
    EXPECT_EQ(files, QStringList{QStringLiteral("site.dat")});
    EXPECT_TRUE(QFile::exists(PathOf("Q/site.dat")));
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown().back().text, QuoteRefusal());
}

using QuoteInTypedExportName = TextExchangeTest;

TEST_F(QuoteInTypedExportName, ExportWritesOnlyUnderANameTypedWithoutIt) {
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("Q")));
    const QStringList files = SaveTypingAQuoteFirst(Folder(), QStringLiteral("site.itm"), [] {
        EXPECT_EQ(CExportData::Instance().Export(nullptr), CExportData::kResultOk);
    });
    EXPECT_EQ(files, QStringList{QStringLiteral("site.itm")});
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown().back().text, QuoteRefusal());
}

}  // namespace
}  // namespace files_test
