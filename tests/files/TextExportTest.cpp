/*
 * Checks the text an export builds and the file that the export command writes. Cases set up the
 * zone image through the fixture and compare CExportData::BuildText with literal key lines and
 * records. The command cases run Export with scripted presenters in place of the file dialog and
 * the message box, so an answer has to be queued before the call that uses it. The chosen folder
 * and file name stay in singletons between calls, which lets one export be judged by what the one
 * before it left.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <string>

#include "TextExchangeFixture.h"
#include "core/Language.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace files_test {
namespace {

class TextExportTest : public TextExchangeTest {
protected:
    static bool Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // A file that does not open reads as empty bytes, so a missing file shows up as a mismatch
    // with the expected text.
    static QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(TextExportTest, AnEmptyDataSetGivesTheHeaderOnly) {
    zones.ClearAllZones();
    // The language dependent parts come from CLanguage, so the comparison holds in whatever
    // language is loaded.
    const std::string expected = "VORLANE QPX\r\n[Export Info]=ZTR-5K " +
                                 CLanguage::Instance().GetText(10001003) +
                                 "\r\n[Radio Type]=NXDN\r\n[Radio Band]=350M\r\n[Language]=" +
                                 CLanguage::Instance().GetLanguageName() + "\r\n";
    EXPECT_EQ(CExportData::BuildText(), expected);
}

TEST_F(TextExportTest, SectionsComeInTheirOrderWithTheirKeyLines) {
    FillDataSet();
    const std::string text = CExportData::BuildText();
    const std::vector<std::string> keyLines = {
        "\r\n// NXDN Conventional Data\r\n$$,NXCNVDATA,ZN,CH,RXF,TXF,CHTYPE,TXMODE,RXSIG,TXSIG,"
        "RXRAN,TXRAN,NAME,CHSPAN,CHSPNX\r\n",
        "\r\n// Site Roaming Data\r\n$$,SRDATA,",
        "\r\n// LTR Trunking System\r\n$$,LTRDATA,ZN,GID,ENCID,DECID,NAME\r\n",
        "\r\n// LTR Repeater Data\r\n$$,REPDATA,ZN,NUM,RXF,TXF,TEL,AREA,HOME\r\n",
        "\r\n// NXDN Trunking System\r\n$$,NXDNDATA,ZN,GID,GRID,IDMODE,NAME,SCANADD\r\n",
        "\r\n// NXDN Unit ID List\r\n$$,NXDNUNIT,NUM,ID,NAME,INH\r\n",
        "\r\n// NXDN Group ID List\r\n$$,NXDNGROUP,NUM,ID,NAME,INH\r\n",
        "\r\n// NXDN Status List\r\n$$,NXDNST,NUM,STS,NAME,INH\r\n",
    };
    // Each search starts behind the match before it, so a section that comes too early is not
    // found and the order is tested along with the text.
    std::size_t from = 0;
    for (const std::string& keyLine : keyLines) {
        const std::size_t at = text.find(keyLine, from);
        ASSERT_NE(at, std::string::npos) << keyLine;
        from = at + keyLine.size();
    }
    // Sections this data set does not fill leave no trace.
    for (const char* absent :
         {"VTDATA", "VTWSDATA", "SRWRDATA", "FREQTABLE", "NMHUNTTABLE", "STHUNTTABLE", "SIINFO"}) {
        EXPECT_FALSE(Contains(text, std::string("$$,") + absent + ",")) << absent;
    }
    // A name with a comma goes out in quotes with its inner quotes doubled: Name,"1" becomes
    // "Name,""1""".
    EXPECT_TRUE(Contains(text, ",\"Name,\"\"1\"\"\",NA,VN\r\n"));
    // Read by the LTRDATA key line: ZN 5, GID 3, ENCID 34, DECID 34, NAME Alpha.
    EXPECT_TRUE(Contains(text, "$,,5,3,34,34,Alpha\r\n"));
    EXPECT_TRUE(Contains(text, "$,,5,4,352.000000,357.000000,"));
    EXPECT_TRUE(Contains(text, "$,,8,2,1002,TXRX,"));
    EXPECT_TRUE(Contains(text, "$,,1,501,Unit A,\r\n"));
    EXPECT_TRUE(Contains(text, "$,,2,9,Busy,\r\n"));
}

TEST_F(TextExportTest, AChannelWithoutReceiveFrequencyOpensItsSectionOnly) {
    zones.ClearAllZones();
    ASSERT_EQ(zones.ResetZone(0, Z::kKindConv), Z::kDone);
    ASSERT_EQ(zones.InsertChannel(0, 0), Z::kDone);
    ASSERT_FALSE(zones.IsChannelFrequencySet(0, 0, 0));
    const std::string text = CExportData::BuildText();
    EXPECT_TRUE(Contains(text, "$$,NXCNVDATA,"));
    // A record starts with "$," and a key line with "$$,", so this search does not match the key
    // line found above.
    EXPECT_FALSE(Contains(text, "\r\n$,"));
}

TEST_F(TextExportTest, TheCommandWritesTheChosenFileAndRemembersIt) {
    FillDataSet();
    struct Case {
        const char* typed;
        const char* written;
    };
    // The longest name the file system takes is written twice: the second export replaces the
    // file the first one made.
    const std::string longest = std::string(251, 'n') + ".itm";
    // 251 letters and ".itm" make 255 bytes. The suffix is added behind a foreign one, not put in
    // its place (other.txt.itm), a trailing dot is not doubled, and a name that ends in .itm stays
    // as it is.
    for (const Case& c :
         {Case{"plain", "plain.itm"}, Case{"other.txt", "other.txt.itm"}, Case{"dot.", "dot.itm"},
          Case{"same.itm", "same.itm"}, Case{longest.c_str(), longest.c_str()},
          Case{longest.c_str(), longest.c_str()}}) {
        SCOPED_TRACE(c.typed);
        test_objects::FileDialogs().AnswerNext(Folder() + c.typed);
        ASSERT_EQ(CExportData::Instance().Export(nullptr), CExportData::kResultOk);
        const QByteArray bytes = FileBytes(Folder() + c.written);
        // The file is read without newline translation, so its CRLF line ends are compared too.
        EXPECT_EQ(bytes.toStdString(), CExportData::BuildText());
        EXPECT_EQ(CDataFileNames::Instance().ExportFileName(), QString::fromLatin1(c.written));
        EXPECT_EQ(CExportData::Instance().ExportFolder(), Folder());
    }
    // Each dialog starts with the name the export before it wrote.
    EXPECT_EQ(test_objects::FileDialogs().Requests().at(1).start,
              Folder() + QStringLiteral("plain.itm"));
}

TEST_F(TextExportTest, AnExtensionAddedAfterTheDialogAsksBeforeReplacing) {
    const std::string old = "old";
    const QString path = test_objects::WriteTemporaryFile(QStringLiteral("other.txt.itm"), old);
    const QString question = CLanguage::Instance().GetUiText(10026011) + "\n\n" +
                             CLanguage::Instance().GetUiText(10026012) + " : other.txt.itm";
    // Cancel has to come first: it must find the old content, which the OK round then replaces.
    for (const int answer : {msgbox::kIdCancel, msgbox::kIdOk}) {
        test_objects::Modal().AnswerNext(answer);
        test_objects::FileDialogs().AnswerNext(Folder() + QStringLiteral("other.txt"));
        const bool replaced = answer == msgbox::kIdOk;
        EXPECT_EQ(CExportData::Instance().Export(nullptr),
                  replaced ? CExportData::kResultOk : CExportData::kResultFailed);
        ASSERT_FALSE(test_objects::Modal().Shown().empty());
        EXPECT_EQ(test_objects::Modal().Shown().back().text, question);
        EXPECT_EQ(FileBytes(path).toStdString() != old, replaced);
    }
    EXPECT_EQ(test_objects::FileDialogs().Requests().back().defaultSuffix, QStringLiteral("itm"));
}

TEST_F(TextExportTest, CancelAndUnwritablePathsLeaveNoFile) {
    // No answer is queued, which the scripted dialog treats as a cancel.
    EXPECT_EQ(CExportData::Instance().Export(nullptr), CExportData::kResultFailed);
    EXPECT_EQ(CDataFileNames::Instance().ExportFileName(), QStringLiteral("ztr5k.itm"));

    const QString path = Folder() + QStringLiteral("no/such/folder/x.itm");
    test_objects::FileDialogs().AnswerNext(path);
    EXPECT_EQ(CExportData::Instance().Export(nullptr), CExportData::kResultCannotCreate);
    // The count covers both calls: the cancel and the failed write together show one box.
    EXPECT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(CDataFileNames::Instance().ExportFileName(), QStringLiteral("ztr5k.itm"));
}

}  // namespace
}  // namespace files_test
