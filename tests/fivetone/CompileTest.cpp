/*
 * Checks that format texts compile to the expected command bytes, that a faulty text gives an
 * error number with its place, and that stored codes list back as text. The fixture points the
 * global memory's format block at a local buffer, so what a compile stores can be read straight
 * from that buffer. A table of cases drives the compile and its round trip through the listing;
 * the other tests cover row layout, record writes, a missing format area, the keyword lists and
 * random input. Since the memory object is shared, the fixture sets it up again before each test.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "fivetone/Compile.h"
#include "fivetone/FormatKeyword.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "support/TestObjects.h"

namespace {

using Transceiver::Fivetone::CCompile;
using Transceiver::Fivetone::CharRange;
using Bytes = std::vector<std::uint8_t>;

constexpr int kEncode = fivetone_layout::kEncodeList;
constexpr int kDecode = fivetone_layout::kDecodeList;
// Format numbers count from zero and are what a reference stores: ENC NAME becomes {47, 2}, not
// the name itself.
constexpr int kNameFormat = 2;        // encode format "name"
constexpr int kDecodeNameFormat = 4;  // decode format "NAME"
constexpr int kNoFormatAreaText = 10150101;

// A format area with a few named formats: encode 1 "Other" and 2 "name", decode 4 "NAME".
class CompileTest : public ::testing::Test {
protected:
    // Names are looked up in the format area during a compile, so the three named formats must
    // exist before any test refers to them.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CMemory::Instance().InitDefaults(true);  // the served model's band and its limits
        // Two lists of records, encode and decode, all filled with the empty byte so that a record
        // not defined below counts as free.
        area_.assign(fivetone_layout::kFormatListSize * 2, CMemory::kEmptyByte);
        // The block refers to this buffer rather than holding its own bytes, so the buffer must
        // have its final size first; resizing it later could move the storage.
        CMemory::Instance().Sections().FivetoneFormatBlock = area_;
        Define(1, kEncode, "Other");
        Define(kNameFormat, kEncode, "name");
        Define(kDecodeNameFormat, kDecode, "NAME");
    }

    // Gives a record a name and makes its format count as present. The name must fit in
    // kFormatNameSize, as the copy has no check of its own and would run on into the code.
    void Define(int format, int list, const std::string& name) {
        const auto record = fivetone_layout::FormatRecord(area_, format, list);
        // Clears the whole name field first, so a short name is followed by zeros and not by
        // leftover empty bytes.
        std::fill_n(record.begin(), fivetone_layout::kFormatNameSize, std::uint8_t{0});
        std::copy(name.begin(), name.end(), record.begin());
        // A first code byte of 0x00 marks a format that exists but has no commands yet; 0xFF here
        // would make it a free record.
        record[fivetone_layout::kFormatCodeOffset] = 0x00;
    }

    // Copies from the code offset to the end of the record, which lets the result be compared with
    // the padded field that Code() builds.
    Bytes CodeOf(int format, int list) {
        const auto record = fivetone_layout::FormatRecord(area_, format, list);
        return {record.begin() + fivetone_layout::kFormatCodeOffset, record.end()};
    }

    std::vector<std::uint8_t> area_;
};

// The code of the commands: their bytes, then 0xFF to the end of the field.
Bytes Code(Bytes commands) {
    // The padding matters because tests compare whole fields: any stray byte after the last
    // command fails them.
    commands.resize(CCompile::kCodeSize, CMemory::kEmptyByte);
    return commands;
}

std::string Repeat(const std::string& word, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += word;
    }
    return text;
}

// One text with its expected outcome. With error 0 the commands are compared and the position is
// ignored; otherwise only the error and the position count.
struct Case {
    int list;
    std::string text;
    Bytes commands;   // on success
    int error;        // 0: success
    // Counted in characters from the start of the text to the end of the word where reading
    // stopped: ALERT X gives 7, while ALERT alone, lacking its number, gives 5.
    long position;    // of the error
};

// Values wider than a byte are stored high byte first, some after scaling. RIGN 125 is rounded to
// tens and stored as 13. TONE 1500.5 is rounded to 1501 and stored in tenths, 15010 or 0x3AA2. SCR
// 88.5 is 885 or 0x0375, while D023N is octal 023, or 0x13, added to 0x2800. RXF 450.0125 ends in
// its decimal digits 45 00 12 50 with the byte order reversed.
const std::vector<Case>& Cases() {
    // Length limits are tested at their edge. 51 one-byte commands fit, but the 52nd is refused,
    // so the field keeps at least one empty byte at its end. For the same reason 46 commands plus
    // the six bytes of RXF stop at error 3, placed at the end of the word RXF. Names ignore case,
    // and the command picks the list: ENC NAME finds encode format 2, RACK 100 NAME finds decode
    // format 4, and RACK 100 OTHER fails because that name exists only among the encode formats.
    static const std::vector<Case> cases{
        {kEncode, "ALERT 3 SEND #12 PAUSE 100", {32, 3, 87, 88, 212, 0x00, 0x64}, 0, 0},
        {kEncode, "  alert 3  ", {32, 3}, 0, 0},
        {kEncode, "ALERTX", {}, 1, 6},
        {kEncode, "ABCDEFGHI", {}, 1, 9},
        {kEncode, "ALERT", {}, 6, 5},
        {kEncode, "ALERT BEEP 2", {}, 6, 5},
        {kEncode, "ALERT X", {}, 4, 7},
        {kEncode, "ALERT 9", {}, 5, 7},
        {kEncode, "ALERT 10", {}, 5, 8},
        {kEncode, "ALERT 0007", {32, 7}, 0, 0},
        {kEncode, "RIGN 125", {61, 13}, 0, 0},
        {kEncode, "RIGN 2555", {}, 5, 9},
        {kEncode, "TONE 1500.5", {149, 0x3A, 0xA2}, 0, 0},
        {kEncode, "TONE 1500,5", {149, 0x3A, 0xA2}, 0, 0},
        {kEncode, "TONE 1500.55", {}, 4, 12},
        {kEncode, "TONE 299", {}, 5, 8},
        {kEncode, "SELCH UP", {80, 251}, 0, 0},
        {kEncode, "SELCH u", {80, 251}, 0, 0},
        {kEncode, "SELCH Up", {80, 251}, 0, 0},
        {kEncode, "SELCH DOWN", {80, 252}, 0, 0},
        {kEncode, "SELCH 0", {}, 5, 7},
        {kEncode, "SELCH X", {}, 4, 7},
        {kEncode, "ENTTM UP", {}, 4, 8},
        {kEncode, "SELGR DOWN", {196, 252}, 0, 0},
        {kEncode, "SCR 88.5", {75, 0x03, 0x75}, 0, 0},
        {kEncode, "SCR D023N", {75, 0x28, 0x13}, 0, 0},
        {kEncode, "SCR d023n", {75, 0x28, 0x13}, 0, 0},
        {kEncode, "SCR D023", {75, 0x28, 0x13}, 0, 0},
        {kEncode, "SCR D754I", {75, 0xA9, 0xEC}, 0, 0},
        {kEncode, "SCR D028N", {}, 13, 9},
        {kEncode, "SCR 60.0", {}, 13, 8},
        {kEncode, "SCR D0234", {}, 4, 9},
        {kEncode, "SCR DX", {}, 4, 6},
        {kEncode, "TEXT 'HELLO WORLD'",
         {148, 'H', 'E', 'L', 'L', 'O', ' ', 'W', 'O', 'R', 'L', 'D', 0x00}, 0, 0},
        {kEncode, "TEXT ''", {}, 6, 4},
        {kEncode, "TEXT 'A'B'", {}, 4, 10},
        {kEncode, "TEXT HELLO", {}, 4, 10},
        {kDecode, "SELTXT 'ABCDEFGHIJKLMNO'", {}, 3, 24},
        {kEncode, "TSET ZVEI2", {160}, 0, 0},
        {kEncode, "TSET zvei-2", {160}, 0, 0},
        {kEncode, "TSET ZVE", {}, 8, 8},
        {kDecode, "OPT 5TONE", {}, 1, 3},
        {kEncode, "SEND", {}, 9, 4},
        {kEncode, "SEND #", {}, 9, 6},
        {kEncode, "SEND ^K", {}, 9, 7},
        {kEncode, "SEND ^K SEND 1", {}, 9, 7},
        {kEncode, "SEND ##1", {}, 10, 8},
        {kEncode, "SEND ^Z1", {}, 10, 8},
        {kEncode, "SEND ^K9", {}, 9, 8},
        {kEncode, "SEND #G", {}, 9, 7},
        {kEncode, "SEND *", {}, 9, 6},
        {kDecode, "CMP *", {176}, 0, 0},
        {kEncode, "SEND ^TONE", {}, 9, 10},
        {kDecode, "CMP ^TONE", {167}, 0, 0},
        {kEncode, "SEND #12^K34", {87, 88, 104, 105}, 0, 0},
        {kEncode, "SEND 12 ^K3 4", {87, 88, 104, 105}, 0, 0},
        {kDecode, "CMP #1*^TONE", {43, 176, 167}, 0, 0},
        {kDecode, "SSTO 12 34", {135, 136, 137, 138}, 0, 0},
        {kDecode, "SSTO 9", {}, 4, 6},
        {kDecode, "SSTO 12 X", {}, 1, 9},
        {kEncode, "ENC NAME", {47, kNameFormat}, 0, 0},
        {kEncode, "ENC NAM", {}, 7, 7},
        {kEncode, "ENC ENC_6", {}, 7, 9},  // no format of that name: record 5 is free
        {kEncode, "ENC", {}, 6, 3},
        {kEncode, "IDLON 5 NAME", {232, 5, kNameFormat}, 0, 0},
        {kEncode, "IDLON 5", {}, 6, 7},
        {kEncode, "RACK 100 NAME", {57, 10, kDecodeNameFormat}, 0, 0},
        {kEncode, "RACK 100 OTHER", {}, 7, 14},
        {kEncode, "DEL 7000", {40, 0x1B, 0x58}, 0, 0},
        {kEncode, "DEL 7001", {}, 5, 8},
        {kEncode, Repeat("AUTR ", 51), Bytes(51, 33), 0, 0},
        {kEncode, Repeat("AUTR ", 52), {}, 3, 51 * 5 + 4},
        {kEncode, Repeat("AUTR ", 46) + "RXF 450", {}, 3, 46 * 5 + 3},
        {kEncode, "RXF 450.0125", {68, 0x36, 0x50, 0x12, 0x00, 0x45}, 0, 0},
        {kEncode, "RXF 450,0125", {68, 0x36, 0x50, 0x12, 0x00, 0x45}, 0, 0},
        {kEncode, "RXF 99", {}, 11, 6},
        {kEncode, "RXF 45O", {}, 4, 7},
        {kEncode, "", {}, 12, 0},
        {kEncode, "    ", {}, 12, 0},
    };
    return cases;
}

// Reuses one compiler for all cases, so a failed text must not affect the result of the next one.
TEST_F(CompileTest, TextsCompileToTheirCodeOrStopAtTheirError) {
    CCompile compile;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.text);
        CCompile::Code code{};
        // The marker value shows whether a failing compile touched the output; a zeroed buffer
        // could hide a write of zero.
        code.fill(0xAA);
        long position = -1;
        const int error = compile.CompileText(c.text, c.list, code, position);
        EXPECT_EQ(error, c.error);
        if (c.error != 0) {
            EXPECT_EQ(position, c.position);
            EXPECT_EQ(code[0], 0xAA) << "an error writes no code";
            continue;
        }
        // The whole field is compared, so the bytes after the last command must be 0xFF as well.
        EXPECT_EQ(Bytes(code.begin(), code.end()), Code(c.commands));
        // The listing compiles back to the same code.
        const std::string listing = compile.ListCode(code, c.list);
        CCompile::Code again{};
        // The listing may differ from the source text and still has to give equal bytes: RIGN 125
        // is stored as 13, lists as RIGN 130 and compiles to 13 again.
        EXPECT_EQ(compile.CompileText(listing, c.list, again, position), 0) << listing;
        EXPECT_EQ(again, code) << listing;
    }
}

// A listing is rebuilt from the bytes alone, so it shows the stored value and the table's spelling
// of a word, not what was typed.
TEST_F(CompileTest, ListingsWriteWordsAsTheTablesDoInRowsOfFifty) {
    struct Listing {
        int list;
        std::string text;
        std::string listing;
    };
    // SEND #1 SEND #2 stores the same bytes as SEND #12, so the two come back as one command. In
    // the last entry eight AUTR and RXF take 44 cells; the nine characters of 450.01250 would end
    // at cell 53, so six blanks push them to the start of the next row at cell 50.
    const std::vector<Listing> listings{
        {kEncode, "ALERT 3 SEND #12 PAUSE 100", "ALERT 3 SEND #12 PAUSE 100 "},
        {kEncode, "RIGN 125", "RIGN 130 "},
        {kEncode, "TONE 1500.5", "TONE 1501 "},
        {kEncode, "SCR d023", "SCR D023N "},
        {kEncode, "SCR 88.5 SCT 67", "SCR 88.5 SCT 67.0 "},
        {kEncode, "TSET zvei2 TSET AP369", "TSET ZVEI-2 TSET AP-369 "},
        {kDecode, "SSTO 12 34", "SSTO 1234 "},
        {kDecode, "CMP #1*^TONE CMP ^K3 5", "CMP #1*^TONE^K35 "},
        {kEncode, "SEND #1 SEND #2", "SEND #12 "},
        {kEncode, "RXF 450.0125", "RXF 450.01250 "},
        {kEncode, "enc name", "ENC name "},
        {kEncode, "SELCH DOWN SELGR 7", "SELCH DOWN SELGR 7 "},
        {kEncode, Repeat("AUTR ", 8) + "RXF 450.0125",
         Repeat("AUTR ", 8) + "RXF " + std::string(6, ' ') + "450.01250 "},
    };
    CCompile compile;
    for (const Listing& l : listings) {
        SCOPED_TRACE(l.text);
        CCompile::Code code{};
        long position = 0;
        ASSERT_EQ(compile.CompileText(l.text, l.list, code, position), 0);
        EXPECT_EQ(compile.ListCode(code, l.list), l.listing);
    }
    // A 50-character text whose turn comes at the start of a row follows a whole row of blanks.
    Bytes code{148};
    // 48 letters and two quotes make a word exactly one row wide. TEXT plus 46 blanks fills the
    // first row, and the word then takes the second.
    code.insert(code.end(), 48, 'X');
    code.push_back(0x00);
    EXPECT_EQ(compile.ListCode(Code(code), kEncode),
              std::string("TEXT") + std::string(46, ' ') + "'" + std::string(48, 'X') + "' ");
}

// Follows one record through a good compile, a failed one and its listings, then checks what a
// reference shows once its target is gone.
TEST_F(CompileTest, CompileFormatWritesTheRecordOnlyOnSuccess) {
    CCompile compile;
    // The two values differ on purpose: cpMin has to stay 3, while cpMax is replaced by the place
    // of the error.
    CharRange range{3, 0};
    EXPECT_EQ(compile.CompileFormat("ALERT 3", 7, kDecode, range), 0);
    EXPECT_EQ(CodeOf(7, kDecode), Code({32, 3}));
    EXPECT_EQ(range.cpMin, 3) << "the start of the range is the caller's";

    EXPECT_EQ(compile.CompileFormat("ALERT 3 BOGUS", 7, kDecode, range), 1);
    // 13 is the end of BOGUS, the word that stopped the compile; the valid ALERT 3 before it must
    // not reach the record either.
    EXPECT_EQ(range.cpMax, 13);
    EXPECT_EQ(CodeOf(7, kDecode), Code({32, 3}));

    std::string text;
    compile.GetFormatText(text, 7, kDecode);
    EXPECT_EQ(text, "ALERT 3 ");
    compile.GetFormatText(text, kNameFormat, kEncode);
    EXPECT_EQ(text, "") << "a new format's code lists as nothing";

    // A reference to a format whose code was emptied lists as [OFF], which names no format.
    ASSERT_EQ(compile.CompileFormat("ENC NAME", 0, kEncode, range), 0);
    // Encode records come first in the area, so the record size times the number finds this one
    // without a list offset. The name stays in place; the first code byte alone decides that the
    // format is off.
    area_[fivetone_layout::kFormatRecordSize * kNameFormat + fivetone_layout::kFormatCodeOffset] = 0xFF;
    compile.GetFormatText(text, 0, kEncode);
    EXPECT_EQ(text, "ENC [OFF] ");
}

// A text that compiles has nowhere to go: that must not read as success.
TEST_F(CompileTest, WithoutAFormatAreaNothingIsStoredOrListed) {
    CMemory::Instance().Sections().FivetoneFormatBlock = {};
    CCompile compile;
    // A nonzero end makes it visible that the call resets cpMax to 0.
    CharRange range{0, 5};
    EXPECT_EQ(compile.CompileFormat("ALERT 3", 0, kEncode, range), CCompile::kNoFormatArea);
    EXPECT_EQ(range.cpMax, 0) << "no place in the text is at fault";
    EXPECT_EQ(CCompile::GetErrorTextId(CCompile::kNoFormatArea), kNoFormatAreaText);
    EXPECT_EQ(compile.CompileFormat("ALERT 9", 0, kEncode, range), CCompile::kOutOfRange)
        << "the text's own errors come first";
    // With the area gone there are no names to search, so this reference fails as an unknown name
    // before storage is considered.
    EXPECT_EQ(compile.CompileFormat("ENC NAME", 0, kEncode, range), CCompile::kNoSuchFormat);
    // Starts with content, so the check proves that the text is cleared and not merely left alone.
    std::string text = "old";
    compile.GetFormatText(text, 0, kEncode);
    EXPECT_EQ(text, "");
}

// A closed gate hides two encode words (182 of 184) and three decode words (141 of 144) from the
// list.
TEST_F(CompileTest, TheModelGateDecidesTheCrcWords) {
    const struct {
        bool gate;
        bool decode;
        std::size_t items;
    } lists[] = {{false, false, 182}, {false, true, 141}, {true, false, 184}, {true, true, 144}};
    for (const auto& l : lists) {
        CCompile compile(l.gate);
        QListWidget list;
        // Sorting moves rows away from table order, which is why each item must carry its own
        // table index.
        list.setSortingEnabled(true);
        EXPECT_EQ(compile.FillCommandList(list, l.decode), static_cast<int>(l.items));
        ASSERT_EQ(list.count(), static_cast<int>(l.items));
        const auto& table = l.decode ? Transceiver::Fivetone::DecodeKeywordTable()
                                     : Transceiver::Fivetone::EncodeKeywordTable();
        for (int row = 0; row < list.count(); ++row) {
            // The index counts in the full table, hidden words included, so it stays valid
            // whichever way the gate is set.
            const int index = list.item(row)->data(Qt::UserRole).toInt();
            ASSERT_LT(static_cast<std::size_t>(index), table.size());
            EXPECT_EQ(list.item(row)->text().toStdString(), table[static_cast<std::size_t>(index)].ListText());
        }
    }
    CCompile open(true);
    CCompile::Code code{};
    long position = 0;
    EXPECT_EQ(open.CompileText("OPT ffsk CKCRC", kDecode, code, position), 0);
    EXPECT_EQ(Bytes(code.begin(), code.end()), Code({129, 162}));
    EXPECT_EQ(open.CompileText("CRC SYNC", kEncode, code, position), 0);
    EXPECT_EQ(Bytes(code.begin(), code.end()), Code({195, 194}));
    // The tables keep their full size; the gate filters what a compiler offers and does not
    // shorten them.
    EXPECT_EQ(Transceiver::Fivetone::EncodeKeywordTable().size(), 184U);
    EXPECT_EQ(Transceiver::Fivetone::DecodeKeywordTable().size(), 144U);
}

// Random texts and codes: no crash, an error inside the text leaves the record alone, and any 52
// bytes list within their field into rows of 50 characters.
TEST_F(CompileTest, RandomTextsAndCodesStayInsideTheirBounds) {
    // Blanks appear three times to make separate words more likely. The pieces also include lone
    // quotes, signs without digits and bytes above 0x7F, which are negative where char is signed.
    const std::vector<std::string> pieces{
        "ALERT", "SEND", "CMP", "TEXT", "TONE", "RXF", "SCR", "SSTO", "ENC", "RACK", "IDLON",
        "TSET", "SELCH", "UP", "ZVEI", "NAME", "AUTR", "D023", "0", "7", "12", "450.0125", "1500,5",
        " ", " ", " ", "'", "#", "^", ",", ".", "K", "TONE", "*", "\x82\xA0", "\x81", "\xFF"};
    // The fixed seed repeats the same sequence of draws on each run, so a failure can be
    // reproduced with the same build.
    std::mt19937 random(20261214);
    CCompile compile;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(0, 30)(random);
        for (int i = 0; i < count; ++i) {
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        const int list = round % 2;
        // Read anew each round, because an earlier text that compiled may have replaced the code
        // in this record.
        const Bytes before = CodeOf(3, list);
        CharRange range;
        const int error = compile.CompileFormat(text, 3, list, range);
        if (error != 0) {
            ASSERT_GE(range.cpMax, 0) << text;
            ASSERT_LE(range.cpMax, static_cast<long>(text.size())) << text;
            ASSERT_EQ(CodeOf(3, list), before) << text;
        }
    }
    for (int round = 0; round < 3000; ++round) {
        // A field of its own on the heap, so a read past it is caught.
        auto field = std::make_unique<std::uint8_t[]>(CCompile::kCodeSize);
        for (std::size_t i = 0; i < CCompile::kCodeSize; ++i) {
            field[i] = static_cast<std::uint8_t>(random());
            if (field[i] == ' ') {
                field[i] = '!';  // blanks inside a quoted text would split its word
            }
        }
        const std::string listing =
            compile.ListCode(std::span<const std::uint8_t>(field.get(), CCompile::kCodeSize), round % 2);
        // An empty listing is allowed, since a code that starts with an empty byte has no commands
        // to show.
        ASSERT_TRUE(listing.empty() || listing.back() == ' ');
        // Every word that fits a row lies inside one.
        std::size_t start = 0;
        while ((start = listing.find_first_not_of(' ', start)) != std::string::npos) {
            const std::size_t end = std::min(listing.find(' ', start), listing.size());
            if (end - start < CCompile::kRowWidth) {
                // Compares the rows of the first and last character. A word from 44 up to 53 would
                // give rows 0 and 1 and fail.
                ASSERT_EQ(start / CCompile::kRowWidth, (end - 1) / CCompile::kRowWidth) << listing;
            }
            start = end;
        }
    }
}

}  // namespace
