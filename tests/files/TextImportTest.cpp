/*
 * Checks that an exported text reads back into the same memory image, and that damaged, foreign or
 * oversized input is dropped without disturbing what is good. The fixture cases fill the image,
 * copy it with Image(), run Import or the import command, and then judge the result by ImageIs,
 * the message boxes shown and a second export. Import writes into the same image that the checks
 * read, so a copy must be taken before the import it is compared with. The field helper cases call
 * the parser's static functions directly and need no image.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "TextExchangeFixture.h"
#include "core/Language.h"
#include "files/ExportKeyTable.h"
#include "model/FullWidthText.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "rules/nxdn/NetFreqTblViewRules.h"

namespace files_test {
namespace {

// The name fields of the unit and group list rows, and the text field of a status row.
constexpr std::size_t kListNameSize = 14;
// Both sizes are those of the stored field, not of a text: the checks read the whole field, with
// the NUL bytes behind the name.
constexpr std::size_t kStatusTextSize = 16;

// Band and language agree with the image under test, so an import with this header asks no
// question first. With another band or language, each case would need a queued answer.
constexpr char kHeader[] =
    "VORLANE QPX\r\n[Export Info]=ZTR-5K x\r\n[Radio Type]=NXDN\r\n[Radio Band]=350M\r\n"
    "[Language]=English\r\n";

class TextImportTest : public TextExchangeTest {
protected:
    // Zone and channel count from 0 here but from 1 in a file: Name(2, 1) reads what a record with
    // ZN 3 and CH 2 stored.
    std::string Name(int zone, int channel) const {
        std::string text;
        zones.GetChannelFieldText(zone, channel, 13, text);
        return text;
    }
    // Counts the boxes since the test began. Import does not reset it, so a case with several
    // imports saves the count first and compares the difference.
    std::size_t MessagesShown() const { return test_objects::Modal().Shown().size(); }
};

// ---- Round trip

TEST_F(TextImportTest, ExportThenImportGivesTheSameImage) {
    FillEveryZoneKind();
    const std::string text = CExportData::BuildText();
    // Makes sure that the data set really fills these sections. A section missing from the text
    // would pass the comparison below without being tested.
    for (const char* section : {"NXCNVDATA", "VTDATA", "VTWSDATA", "SRDATA", "SRWRDATA", "LTRDATA",
                                "REPDATA", "NXDNDATA", "NXDNUNIT", "NXDNGROUP", "NXDNST"}) {
        ASSERT_NE(text.find(std::string("\r\n$$,") + section + ","), std::string::npos) << section;
    }
    const CMemory::ImageAreas before = Image();

    // Another data set in the image: the import must replace its zones and lists.
    zones.ClearAllZones();
    // A channel in zone 10 and a unit ID in row 6 give the import something to remove. Over an
    // empty image, an import that merged instead of replacing could pass.
    ASSERT_EQ(zones.SetChannelFrequencyText(Plan(3), 9, 9, 2, false, nullptr), 1);
    std::string id = "4444";
    CDFCViewRules::SetUnitIdText(id, 5, CDFCViewRules::kIdColumn);

    ASSERT_EQ(Import(text), CImportData::kResultOk);
    EXPECT_EQ(MessagesShown(), 0u);
    EXPECT_TRUE(ImageIs(before));
    EXPECT_FALSE(zones.IsChannelFrequencySet(0, 30, 1));  // "OFF" stays off
    // The image comparison and this one cover both directions: the text gave the same image, and
    // the image gives the same text.
    EXPECT_EQ(CExportData::BuildText(), text);
}

TEST_F(TextImportTest, ANewDataSetComesBackWithItsReceiveOnlyChannels) {
    const std::string text = CExportData::BuildText();
    // The import replaces the zones as a whole, so the settings that name one of their channels
    // (the key and scan channel pairs) are dropped; everything else comes back.
    zones.ClearZoneReferencesAll();
    const CMemory::ImageAreas before = Image();
    ASSERT_EQ(Import(text), CImportData::kResultOk);
    EXPECT_TRUE(ImageIs(before));
    // The text was exported before the references were cleared and still matches, so dropping them
    // does not alter the export.
    EXPECT_EQ(CExportData::BuildText(), text);
}

TEST_F(TextImportTest, ImportThroughTheCommandReadsTheChosenFile) {
    FillDataSet();
    const std::string text = CExportData::BuildText();
    const CMemory::ImageAreas before = Image();
    zones.ClearAllZones();
    // Has to follow ClearAllZones. The image then counts as unchanged, and the command goes
    // straight to the file dialog instead of asking about saving first.
    CDataFile::Instance().TakeSnapshot();
    const QString path = test_objects::WriteTemporaryFile(QStringLiteral("set.itm"), text);
    test_objects::FileDialogs().AnswerNext(path);

    EXPECT_EQ(CImportData::Instance().Import(nullptr), CImportData::kResultOk);
    EXPECT_TRUE(ImageIs(before));
    // TruncateToFolder cuts its argument in place, so it works on a copy of the path.
    QString folder = path;
    CDataFile::TruncateToFolder(folder);
    EXPECT_EQ(CImportData::Instance().ImportFolder(), folder);
}

TEST_F(TextImportTest, TheCommandStopsAtCancelAndAtOtherFiles) {
    FillDataSet();
    const std::string text = CExportData::BuildText();
    zones.ClearAllZones();
    const CMemory::ImageAreas before = Image();
    const QString itm = test_objects::WriteTemporaryFile(QStringLiteral("set.itm"), text);
    // Both files hold the same text, so the different outcomes below depend on the file suffix
    // alone.
    const QString txt = test_objects::WriteTemporaryFile(QStringLiteral("set.txt"), text);

    // Cancel at the save question: no file is asked for.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    EXPECT_EQ(CImportData::Instance().Import(nullptr), CImportData::kResultCancelled);
    EXPECT_TRUE(test_objects::FileDialogs().Requests().empty());

    // Marks the cleared image as saved. The calls that follow no longer ask the save question, and
    // each of them reaches the file dialog.
    CDataFile::Instance().TakeSnapshot();
    // The file chooser cancelled (no answer queued), then a file of another kind.
    EXPECT_EQ(CImportData::Instance().Import(nullptr), CImportData::kResultCancelled);
    test_objects::FileDialogs().AnswerNext(txt);
    EXPECT_EQ(CImportData::Instance().Import(nullptr), CImportData::kResultCancelled);
    EXPECT_TRUE(ImageIs(before));
    // The count has not grown since the first call, so the cancelled dialog and the ".txt" file
    // are both turned away without a message.
    EXPECT_EQ(MessagesShown(), 1u);  // the save question
    // The chosen ".itm" file then imports.
    test_objects::FileDialogs().AnswerNext(itm);
    EXPECT_EQ(CImportData::Instance().Import(nullptr), CImportData::kResultOk);
}

// ---- Hand-written files

TEST_F(TextImportTest, HandWrittenFileWithQuotesUnknownKeysAndOtherColumnOrder) {
    // "表" ends in the byte 0x5C: a name holding it must not be cut or changed.
    const std::string japanese = "\x95\x5C\x8E\xA6";
    // 40 bytes of double-byte characters: the name keeps the seven that fit its 14 bytes.
    std::string longName;
    // The byte 0x5C is also the ASCII backslash, which makes this character a good test of code
    // that walks the text byte by byte.
    for (int character = 0; character < 20; ++character) {
        longName += "\x95\x5C";
    }
    // A key line gives its columns their meaning. Under NAME,BOGUS,CH,ZN,RXF the first record is
    // channel 2 of zone 3, and its "ignored" falls under a key that does not exist. The sections
    // before and after it name zone 1 under headings this import does not take.
    const std::string text = std::string(kHeader) +
                             "\r\n// whatever title\r\n"
                             "$$,CVLLIST,ZN,CH,RXF\r\n$,,1,1," +
                             Plan(0) +
                             "\r\n$$,NXCNVDATA,NAME,BOGUS,CH,ZN,RXF\r\n"
                             "$,,\"A,\"\"b\"\"\",ignored,2,3," +
                             Plan(1) +
                             "\r\n"
                             "$,,\"" +
                             japanese + "\",x,3,3,\"" + Plan(2) +
                             "\"\r\n"
                             "$,,\"tab\\t\",x,4,3," +
                             Plan(3) +
                             "\r\n"
                             "$,,short,x,5,3\r\n"  // no receive frequency: passed over
                             "$,,\"\",x,7,3," +
                             Plan(6) +
                             "\r\n"
                             "$,," +
                             longName + ",x,6,3," + Plan(5) +
                             "\r\n"
                             "\r\n$$,NOSUCHSECTION,ZN,CH,RXF\r\n$,,1,1," +
                             Plan(4) + "\r\n";

    ASSERT_EQ(Import(text), CImportData::kResultOk);
    // Zone 1 appears just under CVLLIST and NOSUCHSECTION, and records of those sections must not
    // create a zone.
    EXPECT_EQ(zones.GetZoneKind(0), Z::kKindNone);
    ASSERT_EQ(zones.GetZoneKind(2), Z::kKindConv);
    // Six records name zone 3, for channels 2 to 7. Channel 5 has no receive frequency, which
    // leaves five.
    EXPECT_EQ(zones.GetConvChannelCount(2), 5);
    EXPECT_EQ(Name(2, 1), "A,\"b\"");
    EXPECT_EQ(Name(2, 2), japanese);
    // The backslash and the "t" stay two characters: quoted fields know no escape but the doubled
    // quote.
    EXPECT_EQ(Name(2, 3), "tab\\t");
    EXPECT_FALSE(zones.IsChannelPresent(2, 4));
    EXPECT_EQ(Name(2, 5), longName.substr(0, 14));
    // A quoted empty name is stored as empty, and the column behind it is still read: channel 7
    // gets its frequency and is counted above.
    EXPECT_EQ(Name(2, 6), "");
}

// An analog channel of another radio of the family ("CNVDATA") becomes the channel the screens of
// this radio, whose channels are NXDN only, would make of it: NXDN, without the receive tone an
// NXDN channel has no use for, with a transmit tone only beside a transmit frequency. An empty
// transmit frequency ends the record: the channel receives only and keeps the name a new channel
// gets. Its export then reads back to the same export.
TEST_F(TextImportTest, AnAnalogChannelRecordComesInAsTheNxdnChannelItExportsAs) {
    // A missing TXF column and an empty one differ. Without the column, 351.2 is taken for
    // transmit as well, and a transmit tone given alone is dropped. With the column present but
    // empty, transmit becomes OFF and the name "A" behind it is not read. The receive tone 67.0
    // comes out as OFF, while D023 stays when TXF is given.
    const struct {
        const char* what;
        const char* lines;
        std::string exported;
    } cases[] = {
        {"receive and transmit frequency",
         "$$,CNVDATA,ZN,CH,RXF,TXF,NAME\r\n$,,1,1,351.16875,351.16875,A",
         "$,,1,1,351.16875 (S01),351.16875 (S01),NX,NX,OFF,OFF,OFF,OFF,A,NA,VN"},
        {"a receive tone without a transmit frequency",
         "$$,CNVDATA,ZN,CH,RXF,RXSIG,NAME\r\n$,,1,1,351.2,67.0,A",
         "$,,1,1,351.20000 (D01),351.20000 (D01),NX,NX,OFF,OFF,OFF,OFF,A,NA,VN"},
        {"both tones",
         "$$,CNVDATA,ZN,CH,RXF,TXF,RXSIG,TXSIG,NAME\r\n$,,1,1,351.2,351.2,67.0,D023,A",
         "$,,1,1,351.20000 (D01),351.20000 (D01),NX,NX,OFF,D023,OFF,OFF,A,NA,VN"},
        {"a transmit tone without a transmit frequency",
         "$$,CNVDATA,ZN,CH,RXF,TXSIG,NAME\r\n$,,1,1,351.2,D023,A",
         "$,,1,1,351.20000 (D01),351.20000 (D01),NX,NX,OFF,OFF,OFF,OFF,A,NA,VN"},
        {"an empty transmit frequency before the name",
         "$$,CNVDATA,ZN,CH,RXF,TXF,NAME\r\n$,,1,1,351.2,,A",
         "$,,1,1,351.20000 (D01),OFF,NX,NX,OFF,OFF,OFF,OFF," + CFullWidthText::Convert("CH 1") +
             ",NA,VN"},
    };
    // The cases need no clearing between them, as each import replaces the zones that the one
    // before it made.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Import(std::string(kHeader) + c.lines + "\r\n"), CImportData::kResultOk);
        const std::string exported = CExportData::BuildText();
        // The search runs from the key line into the record and its line end, so the record must
        // be the first of its section and carry nothing more.
        EXPECT_NE(exported.find(std::string("\r\n$$,NXCNVDATA,") +
                                "ZN,CH,RXF,TXF,CHTYPE,TXMODE,RXSIG,"
                                "TXSIG,RXRAN,TXRAN,NAME,CHSPAN,CHSPNX\r\n" +
                                c.exported + "\r\n"),
                  std::string::npos)
            << exported;
        ASSERT_EQ(Import(exported), CImportData::kResultOk);
        EXPECT_EQ(CExportData::BuildText(), exported);
    }
}

TEST_F(TextImportTest, RecordsThatFailTheirTestsArePassedOver) {
    FillDataSet();
    struct Case {
        const char* what;
        std::string lines;
    };
    // The faults sit in one place each, so nothing else can explain why a record is dropped.
    // Channel 36 is one past the 35 a zone takes. In the padded case, ZN and CH are the first two
    // keys and 130 commas put RXF at the 132nd, past the 128 kept. Key line and record are padded
    // alike, so without that limit the frequency would be found and stored.
    const std::vector<Case> cases = {
        {"channel 36 is beyond this model's channels",
         "$$,NXCNVDATA,ZN,CH,RXF\r\n$,,1,36," + Plan(0) + "\r\n"},
        {"zone 129", "$$,NXCNVDATA,ZN,CH,RXF\r\n$,,129,1," + Plan(0) + "\r\n"},
        {"a number too large to hold",
         "$$,NXCNVDATA,ZN,CH,RXF\r\n$,,99999999999999999999,1," + Plan(0) + "\r\n"},
        {"a repeater of a zone no group ID made",
         "$$,REPDATA,ZN,NUM,RXF,TXF\r\n$,,6,1,351.5,356.5\r\n"},
        {"a record before any key line", "$,,1,1," + Plan(0) + "\r\n"},
        {"FCC records, which this radio does not read",
         "$$,FCCDATA,ZN,GRP,FCCCH\r\n$,,1,1,1\r\n$$,FCCREPDATA,ZN,NUM,FCCCH\r\n$,,5,9,1\r\n"},
        {"a receive frequency beyond the 128 columns a key line holds",
         "$$,NXCNVDATA,ZN,CH" + std::string(130, ',') + "RXF\r\n$,,1,1" + std::string(130, ',') +
             Plan(0) + "\r\n"},
        {"a first field holding a quote",
         "$$,NXCNVDATA,ZN,CH,RXF\r\n\"$\",,1,1," + Plan(0) + "\r\n"},
        {"a unit ID row beyond the list", "$$,NXDNUNIT,NUM,ID\r\n$,,9,77\r\n"},
        {"a hunt entry naming an unused frequency number",
         "$$,NMHUNTTABLE,NUM,FREQNUM\r\n$,,1,5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The image is filled again for each case, so a record stored by mistake in one case does
        // not carry over into the next.
        FillDataSet();
        const CMemory::ImageAreas before = Image();
        // A record that is passed over does not fail the import. The result is still OK, and the
        // old zones stay because no record came in to replace them.
        ASSERT_EQ(Import(kHeader + c.lines), CImportData::kResultOk);
        EXPECT_TRUE(ImageIs(before));
    }
}

// A record with a damaged field (a quote that never closes, a stray quote) is passed over whole,
// whichever column holds the damage, and the user is told how many records were.
TEST_F(TextImportTest, RecordsWithADamagedFieldArePassedOverWholeAndCounted) {
    const std::vector<std::string> channelColumns = {"ZN",     "CH",     "RXF",   "TXF",   "CHTYPE",
                                                     "TXMODE", "RXSIG",  "TXSIG", "RXRAN", "TXRAN",
                                                     "NAME",   "CHSPAN", "CHSPNX"};
    // Runs parallel to channelColumns: the value at an index belongs to the key at that index, so
    // both lists must keep the same length and order.
    const std::vector<std::string> channelValues = {
        "1", "1", Plan(10), Plan(10), "NX", "AUTO", "OFF", "OFF", "3", "5", "ABC", "NA", "VN"};
    std::string channelKeyLine = "$$,NXCNVDATA";
    for (const std::string& key : channelColumns) {
        channelKeyLine += "," + key;
    }
    // The channel record with a quote opened in one column and never closed.
    const auto openQuoteIn = [&](std::size_t column) {
        // The loop puts a comma before each value, so the record begins "$,,1,1" with an empty
        // second field, as exported records do.
        std::string record = "$,";
        for (std::size_t index = 0; index < channelValues.size(); ++index) {
            // The opened quote takes in the rest of the line. With column 2, ZN and CH are still
            // whole, and everything from RXF on belongs to the damaged field.
            record += std::string(",") + (index == column ? "\"" : "") + channelValues[index];
        }
        return record;
    };
    struct Case {
        std::string what;
        std::string lines;
        // The number of records that the message must name, over all sections in the lines.
        int damaged;
    };
    std::vector<Case> cases;
    // Even a quote opened in CHSPNX, the last column, must cost the whole record, though zone,
    // channel and both frequencies before it can be read.
    for (std::size_t column = 0; column < channelColumns.size(); ++column) {
        cases.push_back({"an open quote in " + channelColumns[column],
                         channelKeyLine + "\r\n" + openQuoteIn(column) + "\r\n", 1});
    }
    // An open quote damages its own line and no more. In the case with three sections, the key
    // line after each broken record is still understood, which is why the count is 3 and not 1.
    const std::vector<Case> others = {
        {"a stray quote inside a name",
         "$$,NXCNVDATA,ZN,CH,RXF,NAME\r\n$,,1,1," + Plan(0) + ",AB\"C\r\n", 1},
        {"text after the closing quote",
         "$$,NXCNVDATA,ZN,CH,RXF,NAME\r\n$,,1,1," + Plan(0) + ",\"AB\"C\r\n", 1},
        {"a single quote inside a quoted name",
         "$$,NXCNVDATA,ZN,CH,NAME,RXF\r\n$,,1,1,\"A\"B\"," + Plan(0) + "\r\n", 1},
        {"a group ID, a repeater and a Lumarion ID",
         "$$,LTRDATA,ZN,GID,ENCID,DECID,NAME\r\n$,,5,1,\"12,12,A\r\n"
         "$$,REPDATA,ZN,NUM,RXF,TXF\r\n$,,5,1,351.5,\"356.5\r\n"
         "$$,NXDNDATA,ZN,GID,GRID,NAME\r\n$,,8,1,\"1001,A\r\n",
         3},
        {"list rows", "$$,NXDNUNIT,NUM,ID,NAME\r\n$,,1,\"42,A\r\n$$,NXDNST,NUM,STS\r\n$,,1,\"5\r\n",
         2},
        {"a file cut off inside a quoted name",
         channelKeyLine + "\r\n$,,1,1," + Plan(0) + "," + Plan(0) + ",NX,AUTO,OFF,OFF,1,1,\"AB", 1},
    };
    cases.insert(cases.end(), others.begin(), others.end());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillDataSet();
        const CMemory::ImageAreas before = Image();
        const std::size_t shown = MessagesShown();
        ASSERT_EQ(Import(kHeader + c.lines), CImportData::kResultOk);
        EXPECT_TRUE(ImageIs(before));
        // One box for the file, also where two or three records are damaged.
        ASSERT_EQ(MessagesShown(), shown + 1);
        // The box text is Unicode, while GetText and FormatText work with code page 932 bytes, so
        // the text is converted back before comparing.
        EXPECT_EQ(Cp932::FromUnicode(test_objects::Modal().Shown().back().text),
                  CDataFile::FormatText(CLanguage::Instance().GetText(10007107),
                                        {std::to_string(c.damaged)}));
    }
}

// Behind a whole data set, a damaged record changes nothing of what the good records bring.
TEST_F(TextImportTest, ADamagedRecordLeavesTheGoodRecordsOfItsFile) {
    FillEveryZoneKind();
    const CMemory::ImageAreas before = Image();
    // The damaged record comes last and the text ends inside its quoted name, without a line end.
    // By then the good records have been read.
    const std::string text =
        CExportData::BuildText() + "$$,NXCNVDATA,ZN,CH,RXF,NAME\r\n$,,1,21," + Plan(20) + ",\"Cut";
    // With the zones gone, a match with the copy can come just from the good records of the text.
    zones.ClearAllZones();
    ASSERT_EQ(Import(text), CImportData::kResultOk);
    EXPECT_TRUE(ImageIs(before));
    EXPECT_EQ(MessagesShown(), 1u);
}

TEST_F(TextImportTest, ZoneKindsDecideWhichRecordsAZoneTakes) {
    // The first record taken for a zone settles its kind. Zone 1 becomes conventional through
    // NXCNVDATA, so its later VTDATA, LTRDATA and REPDATA records are passed over. Zone 3 becomes
    // a trunking zone through its group ID, and so its repeater 2 is taken. The order of the
    // sections matters here.
    const std::string text =
        std::string(kHeader) + "$$,NXCNVDATA,ZN,CH,RXF\r\n$,,1,1," + Plan(0) +
        "\r\n$$,VTDATA,ZN,CH,RXF\r\n$,,1,2," + Plan(1) + "\r\n$,,2,1," + Plan(2) +
        "\r\n$$,LTRDATA,ZN,GID,ENCID,DECID\r\n$,,3,1,5,5\r\n$,,1,2,6,6\r\n"
        "$$,REPDATA,ZN,NUM,RXF,TXF\r\n$,,3,2,351.5,356.5\r\n$,,1,1,351.5,356.5\r\n";
    ASSERT_EQ(Import(text), CImportData::kResultOk);
    EXPECT_EQ(zones.GetConvChannelCount(0), 1);  // the voting record was passed over
    EXPECT_EQ(zones.GetZoneSubtype(1), 0);
    EXPECT_EQ(zones.GetZoneKind(2), Z::kKindTrunk);
    // Repeater 2 of zone 3 in the file, one less on both counts here.
    EXPECT_TRUE(zones.HasRepeater(2, 1));
    // Channel 2 was named by the voting record and by the group ID record of zone 1, and neither
    // may leave one behind.
    EXPECT_FALSE(zones.IsChannelPresent(0, 1));
}

TEST_F(TextImportTest, WhatDoesNotFitTheHeapIsLeftOutWithoutAWord) {
    // Ten full conventional zones and a Lumarion zone behind them: more than the heap holds.
    std::string text = std::string(kHeader) + "$$,NXCNVDATA,ZN,CH,RXF\r\n";
    // Ten zones of 35 channels give 350 records. Each zone uses the same 35 plan entries, since
    // the test is about space and not about frequencies.
    for (int zone = 1; zone <= 10; ++zone) {
        for (int channel = 1; channel <= 35; ++channel) {
            text += "$,," + std::to_string(zone) + "," + std::to_string(channel) + "," +
                    Plan(channel - 1) + "\r\n";
        }
    }
    text += "$$,NXDNDATA,ZN,GID,GRID\r\n$,,20,1,1234\r\n";

    ASSERT_EQ(Import(text), CImportData::kResultOk);
    EXPECT_EQ(MessagesShown(), 0u);
    // Records are stored in file order, so the first zone is complete and the shortage falls on
    // the later ones.
    EXPECT_EQ(zones.GetConvChannelCount(0), 35);
    EXPECT_FALSE(zones.IsZonePresent(9));
    // ZN 20 is of another kind but draws on the same heap, so it finds no room either.
    EXPECT_FALSE(zones.IsZonePresent(19));
    EXPECT_LT(zones.GetFreeHeapSize(), 64u + 64u);  // no room for a zone header and a channel
    // What went in is whole: it exports and reads back the same.
    const std::string exported = CExportData::BuildText();
    // An image filled this far must still fit when it is read back, or the second export would be
    // shorter than the first.
    ASSERT_EQ(Import(exported), CImportData::kResultOk);
    EXPECT_EQ(CExportData::BuildText(), exported);
}

TEST_F(TextImportTest, AFileWithoutRecordsChangesNothing) {
    FillDataSet();
    const CMemory::ImageAreas before = Image();
    // The second text names a section but gives no record for it. A key line by itself must not
    // clear the zones.
    for (const std::string& text :
         {std::string(kHeader), std::string(kHeader) + "\r\n// title\r\n$$,NXCNVDATA,ZN,CH\r\n"}) {
        ASSERT_EQ(Import(text), CImportData::kResultOk);
        EXPECT_TRUE(ImageIs(before));
    }
    EXPECT_EQ(MessagesShown(), 0u);
}

TEST_F(TextImportTest, ListsAreReplacedAndTheirTextsCut) {
    FillDataSet();
    // NUM counts from 1, so 4 fills row index 3. The name has 18 letters, of which the 14 that fit
    // the field stay: A to N.
    const std::string text = std::string(kHeader) +
                             "$$,NXDNUNIT,NUM,ID,NAME,INH\r\n$,,4,42,ABCDEFGHIJKLMNOPQR,\r\n"
                             "$,,5,,empty ID,\r\n";
    ASSERT_EQ(Import(text), CImportData::kResultOk);
    std::string value;
    CDFCViewRules::GetUnitIdText(value, 0, CDFCViewRules::kIdColumn);
    EXPECT_EQ(value, "");  // the old row went with the list
    CDFCViewRules::GetUnitIdText(value, 3, CDFCViewRules::kIdColumn);
    EXPECT_EQ(value, "42");
    CDFCViewRules::GetUnitIdText(value, 3, CDFCViewRules::kNameColumn);
    EXPECT_EQ(value, "ABCDEFGHIJKLMN");
    // Row 5 of the file has a name but no ID, and without an ID the row does not count as set.
    EXPECT_FALSE(CDFCViewRules::IsUnitIdRowSet(4));
    // Other lists named in no section stay.
    CDFCViewRules::GetStatusText(value, 1, CDFCViewRules::kNameColumn);
    EXPECT_EQ(value, "Busy");
}

// Every name column: a name ends at its first NUL and loses the spaces that end it there, so the
// export writes what the next import stores. Channel names and the lists drop full-width spaces
// too; group ID and Lumarion ID names keep them.
TEST_F(TextImportTest, ANameEndsAtItsFirstNulWithoutTheSpacesBeforeIt) {
    const std::string fullWidthSpace = "\x81\x40";
    // "ＧＲ００", then a half-width space, a NUL and "３".
    const std::string gr00 = "\x82\x66\x82\x71\x82\x4F\x82\x4F";
    // The lengths given to std::string take in the NUL and the bytes behind it; without them the
    // text would end at the NUL. In the last row the NUL cuts off "C", then the half-width space
    // goes, and the full-width space behind "AB" goes or stays depending on the section.
    const struct {
        std::string given;
        std::string stored;           // where full-width spaces are cut too
        std::string storedHalfWidth;  // where only half-width spaces are
    } names[] = {
        {"AB ", "AB", "AB"},
        {gr00 + std::string(" \0\x82\x52", 4), gr00, gr00},
        {std::string("AB  \0C", 6), "AB", "AB"},
        {std::string(" \0C", 3), "", ""},
        {std::string("\0AB", 3), "", ""},
        {"AB" + fullWidthSpace, "AB", "AB" + fullWidthSpace},
        {"AB" + fullWidthSpace + std::string(" \0C", 3), "AB", "AB" + fullWidthSpace},
    };
    // The bytes of the name field that the record of each section below stores into: the
    // first record of its zone, or the first row of its list.
    const auto recordName = [this](int zone, std::size_t at) {
        // An absent zone gives an empty text, which the check on the field further down turns into
        // a failure instead of a read outside the record.
        const std::span<const std::uint8_t> record = zones.GetChannelRecord(zone, 0);
        return record.empty()
                   ? std::string()
                   : std::string(record.begin() + static_cast<std::ptrdiff_t>(at),
                                 record.begin() + static_cast<std::ptrdiff_t>(at + Z::kNameLength));
    };
    // Row 1 starts at the first byte of its list and its text field comes first in the row, so no
    // offset is needed.
    const auto listName = [](std::span<const std::uint8_t> list, std::size_t size) {
        return std::string(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(size));
    };
    const CMemory::SectionPointers& lists = memory.Sections();
    // Each section's key line and its record, the name standing for "%".
    const struct {
        const char* keys;
        std::string record;
        bool cutsFullWidth;
        // Called after each import, so the bytes are read from the image at that moment. A value
        // stored while this table is built would be out of date.
        std::function<std::string()> storedName;
    } sections[] = {
        {"NXCNVDATA,ZN,CH,RXF,TXF,CHTYPE,TXMODE,RXSIG,TXSIG,RXRAN,TXRAN,NAME,CHSPAN,CHSPNX",
         "1,1,351.20000 (D01),351.20000 (D01),NX,NX,OFF,OFF,OFF,OFF,%,NA,VN", true,
         [&] { return recordName(0, Z::kChannelName); }},
        {"LTRDATA,ZN,GID,ENCID,DECID,NAME", "2,1,5,6,%", false,
         [&] { return recordName(1, Z::kGidName); }},
        {"NXDNDATA,ZN,GID,GRID,IDMODE,NAME,SCANADD", "3,1,100,TXRX,%,YES", false,
         [&] { return recordName(2, Z::kLuRecordName); }},
        {"NXDNUNIT,NUM,ID,NAME,INH", "1,5,%,", true,
         [&] { return listName(lists.UnitIdList, kListNameSize); }},
        {"NXDNGROUP,NUM,ID,NAME,INH", "1,5,%,", true,
         [&] { return listName(lists.GroupIdList, kListNameSize); }},
        {"NXDNST,NUM,STS,NAME,INH", "1,5,%,", true,
         [&] { return listName(lists.StatusList, kStatusTextSize); }},
    };
    // Works on its own copy of the record. There must be a "%" in it, as replace throws when find
    // has no position to give.
    const auto withName = [](std::string record, const std::string& name) {
        return record.replace(record.find('%'), 1, name);
    };
    for (const auto& section : sections) {
        // Seven names in six sections make 42 rounds, and each starts with an import that replaces
        // what the round before stored.
        for (std::size_t row = 0; row < std::size(names); ++row) {
            const auto& name = names[row];
            SCOPED_TRACE(std::string(section.keys) + ", name " + std::to_string(row));
            const std::string text = std::string(kHeader) + "$$," + section.keys + "\r\n$,," +
                                     withName(section.record, name.given) + "\r\n";
            ASSERT_EQ(Import(text), CImportData::kResultOk);
            const std::string exported = CExportData::BuildText();
            const std::string stored =
                section.cutsFullWidth ? name.stored : name.storedHalfWidth;
            // The field holds the name and nothing after it: every byte behind it is NUL.
            const std::string field = section.storedName();
            // An empty field would make the padded text empty too, and the comparison would pass
            // without testing anything.
            ASSERT_FALSE(field.empty());
            std::string padded = stored;
            // For a unit name stored as "AB" this gives the two letters and twelve NUL bytes, so
            // bytes left over from a longer name are noticed.
            padded.resize(field.size(), '\0');
            EXPECT_EQ(field, padded);
            // The key lines above have the column order of the export, so the given record, with
            // the stored name put in, can be looked up as it stands.
            EXPECT_NE(exported.find("\r\n$,," + withName(section.record, stored) + "\r\n"),
                      std::string::npos)
                << exported;
            ASSERT_EQ(Import(exported), CImportData::kResultOk);
            EXPECT_EQ(CExportData::BuildText(), exported);
        }
    }
}

// Names that reach the image by other ways (a data file, the radio) are read by the same rule:
// the spaces before the NUL that ends the name are no part of it.
TEST_F(TextImportTest, ANameInTheImageExportsWithoutTheSpacesBeforeItsNul) {
    // Six bytes: "AB", two spaces, the NUL and a "C" that must not reach the export.
    const std::string padded("AB  \0C", 6);
    std::string id = "5";
    // The row needs an ID to count as set. The name is then written straight into the image, past
    // the rules that a setter would apply.
    CDFCViewRules::SetGroupIdText(id, 0, CDFCViewRules::kIdColumn);
    std::ranges::copy(padded, memory.Sections().GroupIdList.begin());
    const auto channel = zones.GetChannelRecord(0, 0);
    ASSERT_FALSE(channel.empty());
    std::ranges::copy(padded, channel.begin() + Z::kChannelName);

    const std::string exported = CExportData::BuildText();
    EXPECT_NE(exported.find("\r\n$,,1,5,AB,\r\n"), std::string::npos) << exported;
    EXPECT_NE(exported.find(",OFF,AB,NA,VN\r\n"), std::string::npos) << exported;
    // The import stores the trimmed name in place of the padded bytes, and the export stays the
    // same.
    ASSERT_EQ(Import(exported), CImportData::kResultOk);
    EXPECT_EQ(CExportData::BuildText(), exported);
}

// ---- Header checks

TEST_F(TextImportTest, MalformedFilesAreRefusedAndChangeNothing) {
    FillDataSet();
    const CMemory::ImageAreas before = Image();
    // The first line must match as a whole. "VORLANE QPX2" begins with the right text and is
    // refused all the same, as is the form in brackets, whose key line is not looked at.
    for (const std::string& text : {std::string(), std::string("VORLANE QPX2\r\n"),
                                    std::string("[VORLANE QPX]\r\n$$,NXCNVDATA,ZN\r\n")}) {
        SCOPED_TRACE(text);
        const std::size_t shown = MessagesShown();
        EXPECT_EQ(Import(text), CImportData::kResultRefused);
        ASSERT_EQ(MessagesShown(), shown + 1);
        EXPECT_EQ(test_objects::Modal().Shown().back().text,
                  CLanguage::Instance().GetUiText(10026014));
        EXPECT_TRUE(ImageIs(before));
    }
}

TEST_F(TextImportTest, AFileThatCannotBeOpenedIsReported) {
    // Calls the reader directly, past the dialog. The result is the one a cancelled dialog gives,
    // and the message box is what tells the two apart.
    EXPECT_EQ(CImportData::Instance().ReadImportFile(Folder() + "missing.itm"),
              CImportData::kResultCancelled);
    EXPECT_EQ(MessagesShown(), 1u);
}

TEST_F(TextImportTest, OtherBandOrLanguageAsksFirst) {
    const CLanguage& language = CLanguage::Instance();
    struct Case {
        const char* band;
        const char* languageName;
        bool bandLine;
        bool languageLine;
    };
    for (const Case& c : {Case{"UHF", "English", true, false}, Case{"350M", "Deutsch", false, true},
                          Case{"800M", "Deutsch", true, true}}) {
        for (const int answer : {msgbox::kIdCancel, msgbox::kIdOk}) {
            SCOPED_TRACE(std::string(c.band) + c.languageName + std::to_string(answer));
            // An OK round leaves zone 1 in the image. Without clearing, the presence check of a
            // later round could pass on the old zone.
            zones.ClearAllZones();
            const CMemory::ImageAreas before = Image();
            // Export info and radio type are left out of this header: band and language are enough
            // for the file to be accepted.
            const std::string text = std::string("VORLANE QPX\r\n[Radio Band]=") + c.band +
                                     "\r\n[Language]=" + c.languageName +
                                     "\r\n$$,NXCNVDATA,ZN,CH,RXF\r\n$,,1,1," + Plan(0) + "\r\n";
            test_objects::Modal().AnswerNext(answer);
            const int result = Import(text);
            const ShownMessageBox& box = test_objects::Modal().Shown().back();
            const std::string shown = Cp932::FromUnicode(box.text);
            // Checked both ways: the line on the band appears when the band differs and is absent
            // when just the language does.
            EXPECT_EQ(shown.find(language.GetText(10007105)) != std::string::npos, c.bandLine);
            EXPECT_EQ(shown.find(language.GetText(10007106) + " : " + c.languageName) !=
                          std::string::npos,
                      c.languageLine);
            EXPECT_EQ(box.style & msgbox::kButtonMask, msgbox::kOkCancel);
            // The second button of an OK and Cancel box is Cancel, so pressing Enter without
            // reading keeps the image.
            EXPECT_EQ(box.style & msgbox::kDefaultButtonMask, msgbox::kDefaultButton2);
            // The band of the file can be read after either answer, also when the import was
            // refused.
            EXPECT_EQ(CImportData::Instance().FileBand(), c.band);
            EXPECT_EQ(CImportData::Instance().IsFile800M(), std::string(c.band) == "800M");
            if (answer == msgbox::kIdCancel) {
                EXPECT_EQ(result, CImportData::kResultRefused);
                EXPECT_TRUE(ImageIs(before));
            } else {
                EXPECT_EQ(result, CImportData::kResultOk);
                EXPECT_TRUE(zones.IsZonePresent(0));
            }
        }
    }
}

// ---- Field helpers

TEST(TextImportFields, SplittingAndUnquoting) {
    using Split = CImportData::Split;
    struct Case {
        std::string line;
        // kWhole means the line was split to its end. kCut means a damaged field stopped it, and
        // the fields before that one are kept. kNone goes with an empty line or one that begins
        // with a quote, and gives no fields.
        Split split;
        std::vector<std::string> fields;
    };
    // Inside quotes, two quotes stand for one. Four quotes are therefore a field holding a single
    // quote, while three open the field, add one quote and never close it, so the split is cut. In
    // $,a,b"c,d the stray quote spoils the third field, and "d" is not read although it is good.
    const std::vector<Case> cases = {
        {"$,,1,2", Split::kWhole, {"$", "", "1", "2"}},
        {"$,\"a,b\",\"c\"\"d\"", Split::kWhole, {"$", "a,b", "c\"d"}},
        {"$,\"x\\ty\"", Split::kWhole, {"$", "x\\ty"}},
        {"$,\"\x95\x5C\"", Split::kWhole, {"$", "\x95\x5C"}},
        {"$,\"\",x,\"\"", Split::kWhole, {"$", "", "x", ""}},
        {"$,\"\"\"\"", Split::kWhole, {"$", "\""}},
        {"$$", Split::kWhole, {"$$"}},
        // Damaged fields end the split: a quote that never closes, stray quotes.
        {"$,a,\"351.3,351.3,NX", Split::kCut, {"$", "a"}},
        {"$,a,\"", Split::kCut, {"$", "a"}},
        {"$,a,b\"c,d", Split::kCut, {"$", "a"}},
        {"$,\"ab\"c,d", Split::kCut, {"$"}},
        {"$,\"a\"b\",d", Split::kCut, {"$"}},
        {"$,\"\"\"", Split::kCut, {"$"}},
        {"\"$\",a", Split::kNone, {}},
        {"", Split::kNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> fields;
        EXPECT_EQ(CImportData::SplitLine(c.line, fields), c.split);
        EXPECT_EQ(fields, c.fields);
    }
}

TEST(TextImportFields, NumbersAndCutTexts) {
    struct NumberCase {
        const char* text;
        int value;
    };
    // The text counts from 1 and the result from 0, with -1 for no usable number. Leading spaces
    // are skipped and reading stops at the first character that is no digit, so "12ab" gives 11.
    // 4294967297 is 2 to the power of 32 plus 1: cut to 32 bits it would become 1 and pass as the
    // first column.
    for (const NumberCase& c :
         {NumberCase{"1", 0}, NumberCase{"128", 127}, NumberCase{"0", -1}, NumberCase{"", -1},
          NumberCase{"x", -1}, NumberCase{"-5", -1}, NumberCase{" 7", 6}, NumberCase{"12ab", 11},
          NumberCase{"4294967297", -1}}) {
        EXPECT_EQ(CImportData::ColumnNumber(c.text), c.value) << c.text;
    }
    EXPECT_EQ(CImportData::CutText("abcdef", 4), "abcd");
    // A double-byte character that would straddle the limit goes whole.
    EXPECT_EQ(CImportData::CutText("abc\x95\x5C", 4), "abc");
    // Four bytes fit a limit of four, so the limit itself is allowed.
    EXPECT_EQ(CImportData::CutText("ab\x95\x5C", 4), "ab\x95\x5C");
}

TEST(TextImportFields, KeysAreFoundByTheirExactText) {
    // Also shows that no two ids share a text, as one of the two would then come back as the
    // other.
    for (int id = 1; id < CExportKeyTable::kEnd; ++id) {
        EXPECT_EQ(CExportKeyTable::Find(CExportKeyTable::Key(id)), id) << id;
    }
    EXPECT_EQ(CExportKeyTable::Find(""), CExportKeyTable::kEmpty);
    EXPECT_EQ(CExportKeyTable::Find("ZN"), CExportKeyTable::kZn);
    // Neither case nor a trailing space is forgiven, so a key typed by hand must match to the
    // letter.
    EXPECT_EQ(CExportKeyTable::Find("zn"), -1);
    EXPECT_EQ(CExportKeyTable::Find("ZN "), -1);
    EXPECT_TRUE(CExportKeyTable::IsSection(CExportKeyTable::kNxdnStatus));
    EXPECT_FALSE(CExportKeyTable::IsSection(CExportKeyTable::kZn));
}

TEST(TextImportFields, FccColumnsBecomeTheColumnsTheyStandFor) {
    using Keys = CExportKeyTable;
    using Columns = std::vector<CImportData::Field>;
    struct Case {
        const char* what;
        // When true, GRP becomes CH and the tones are put in the order RXSIG, TXSIG. When false,
        // GRP and the tone order stay, and no transmit column is added.
        bool fccRecord;
        Columns columns;
        bool taken;
        Columns expected;
    };
    // Transmit lies 45 MHz below receive: channel 1 gives 851.0125 and 806.0125. The shift is in
    // kHz and may be negative: channel 602 with -12.5 gives 866.025, which is 866.0375 less
    // 0.0125, and transmit moves along to 821.025. 1 and 911 are taken, while 0 and 912 just
    // outside them are refused. Spaces around the number do no harm.
    const std::vector<Case> cases = {
        {"a channel without shift, its tones the other way round",
         true,
         {{Keys::kGrp, "2"},
          {Keys::kFccCh, " 1 "},
          {Keys::kShift, ""},
          {Keys::kTxSig, "88.5"},
          {Keys::kRxSig, "67.0"}},
         true,
         {{Keys::kCh, "2"},
          {Keys::kRxf, "851.012500"},
          {Keys::kTxf, "806.012500"},
          {Keys::kRxSig, "67.0"},
          {Keys::kTxSig, "88.5"}}},
        {"a shift in kHz moves both frequencies",
         true,
         {{Keys::kFccCh, "602"}, {Keys::kShift, "-12.5"}},
         true,
         {{Keys::kRxf, "866.025000"}, {Keys::kTxf, "821.025000"}}},
        {"a repeater keeps GRP and its tone order",
         false,
         {{Keys::kGrp, "2"}, {Keys::kFccCh, "911"}, {Keys::kTxSig, "1"}, {Keys::kRxSig, "2"}},
         true,
         {{Keys::kGrp, "2"}, {Keys::kRxf, "870.000000"}, {Keys::kTxSig, "1"}, {Keys::kRxSig, "2"}}},
        {"no channel number", true, {{Keys::kFccCh, ""}}, false, {}},
        {"channel 0", true, {{Keys::kFccCh, "0"}}, false, {}},
        {"channel 912", true, {{Keys::kFccCh, "912"}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The columns are rewritten in place, so each case works on a copy.
        Columns columns = c.columns;
        ASSERT_EQ(CImportData::RewriteFccColumns(columns, c.fccRecord), c.taken);
        // After a refusal the columns are not compared, so nothing is promised about what they
        // then hold.
        if (!c.taken) {
            continue;
        }
        ASSERT_EQ(columns.size(), c.expected.size());
        for (std::size_t index = 0; index < columns.size(); ++index) {
            EXPECT_EQ(columns[index].key, c.expected[index].key) << index;
            EXPECT_EQ(columns[index].text, c.expected[index].text) << index;
        }
    }
}

TEST(TextImportFields, ValueAfterEquals) {
    std::string text;
    // The result is the position of the first "=", counted from 0: "[Language]" has ten
    // characters, so it is 10. A later "=" belongs to the value, and a text without one gives -1.
    EXPECT_EQ(CImportData::GetValueAfterEquals("[Language]=a=b", text), 10);
    EXPECT_EQ(text, "a=b");
    EXPECT_EQ(CImportData::GetValueAfterEquals("[Language]", text), -1);
    EXPECT_EQ(CImportData::GetValueAfterEquals("", text), -1);
}

}  // namespace
}  // namespace files_test

namespace files_test {
namespace {

// The served model has no frequency table; on a scratch one the section carries every entry.
TEST_F(TextImportTest, TheFrequencyTableRoundTripsOnAScratchTable) {
    using Table = CNetFreqTblViewRules;
    std::vector<std::uint8_t> table(Table::kEntryCount * Table::kEntrySize, 0xFF);
    // The block is a view of this vector: what the setters and the import write shows up in the
    // table. The vector must therefore outlive the use of the block.
    memory.Sections().FrequencyTableBlock = table;
    // The first and the last entry mark both ends of the table. In the text they appear as 1 and
    // 1023, one more than their index.
    for (const auto& [n, receive, transmit, spacing] :
         {std::tuple{0, "351.2", "351.3", Table::kVeryNarrowValue},
          std::tuple{Table::kLastEntry, "351.25", "351.375", Table::kNarrowValue}}) {
        std::string rx = receive;
        std::string tx = transmit;
        ASSERT_EQ(Table::SetEntryText(&rx, n, Table::kReceiveColumn, nullptr), 1);
        ASSERT_EQ(Table::SetEntryText(&tx, n, Table::kTransmitColumn, nullptr), 1);
        ASSERT_EQ(Table::SetEntryChoice(spacing, n, Table::kSpacingColumn), 1);
    }
    const std::string text = CExportData::BuildText();
    // The two records follow each other directly, so the unset entries between them write nothing.
    EXPECT_NE(text.find("\r\n$$,FREQTABLE,NUM,RXF,TXF,CHSP\r\n$,,1,351.200000,351.300000,VN\r\n"
                        "$,,1023,351.250000,351.375000,NA\r\n"),
              std::string::npos)
        << text;
    const std::vector<std::uint8_t> exported = table;
    // Wipes the table, so the match below has to come from the import and not from what the
    // setters left.
    std::fill(table.begin(), table.end(), 0xFF);
    ASSERT_EQ(Import(text), CImportData::kResultOk);
    EXPECT_EQ(table, exported);

    // Keywords are exact; an entry past the table and an over-long text store nothing.
    std::fill(table.begin(), table.end(), 0xFF);
    // The columns of a record are stored one by one. Entry 5 gets its frequencies though "na" is
    // no known spacing, and entry 6 gets its transmit frequency though its receive text is too
    // long. Entry 1024 is one past the last.
    ASSERT_EQ(Import(std::string(kHeader) + "$$,FREQTABLE,NUM,RXF,TXF,CHSP\r\n"
                                             "$,,5,351.2,351.3,na\r\n$,,1024,351.2,351.3,NA\r\n"
                                             "$,,6," + std::string(100, '1') + ",351.3,NA\r\n"),
              CImportData::kResultOk);
    // Entry 5 is index 4. Frequencies are stored in Hz, low byte first, with receive at the start
    // of the entry and transmit four bytes on: 351.2 MHz reads as 351200000.
    EXPECT_EQ(byteorder::ReadLe32(table, 4 * Table::kEntrySize), 351'200'000u);
    // The fill value is still there, so the unknown keyword did not fall back to some default
    // spacing.
    EXPECT_EQ(table[4 * Table::kEntrySize + Table::kFlagsByte], 0xFF);
    EXPECT_EQ(byteorder::ReadLe32(table, 5 * Table::kEntrySize), Table::kUnsetFrequency);
    EXPECT_EQ(byteorder::ReadLe32(table, 5 * Table::kEntrySize + 4), 351'300'000u);
    // Detaches the block before the vector goes out of scope, since the view would otherwise point
    // to freed memory.
    memory.Sections().FrequencyTableBlock = {};
}

}  // namespace
}  // namespace files_test
