/*
 * Exercises the network tables: packed hunt entries for the normal table and 48 sites, frequency
 * numbers and site names. The fixture points CMemory's section views at its own vectors, so
 * CNetworkManage works on bytes the tests can inspect directly. One header holds an entry count
 * for each table, and the 4-byte entries follow without gaps, so a table's position depends on all
 * the counts before it. Inserting or deleting an entry therefore moves the tables behind it.
 * Setters take typed text, check the number against the frequency table and then change the
 * entries.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Language.h"
#include "model/Memory.h"
#include "model/NetworkManage.h"
#include "platform/ByteOrder.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;
using byteorder::WriteLe32;

namespace {

using N = CNetworkManage;

constexpr std::size_t kStart = N::kHuntAreaStart;

// The hunt tables and site names on scratch areas attached to the sections the served model
// leaves empty; the frequency table, when a test needs numbers in use, too.
class NetworkManageTest : public testing::Test {
protected:
    // The vectors are filled before they are attached, because the sections are views: a later
    // assign could reallocate the storage and leave the view pointing at freed memory. Filling
    // with 0xFF gives the empty state, in which no table and no name exists.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        hunt_.assign(N::kHuntSectionSize, 0xFF);
        names_.assign(N::kSiteNameSectionSize, 0xFF);
        CMemory::Instance().Sections().HuntTableHeader = hunt_;
        CMemory::Instance().Sections().SiteNameBlock = names_;
    }

    // Builds 1023 records of 16 bytes and makes the listed numbers count as in use by writing a
    // frequency into the first four bytes. Numbers start at 1, so number 4 is written at offset
    // 48. Records left at 0xFF are not in use.
    void UseFrequencyTable(std::initializer_list<int> inUse) {
        table_.assign(1023 * 16, 0xFF);
        for (const int number : inUse) {
            WriteLe32(table_, 16 * std::size_t(number - 1), 160000000);
        }
        CMemory::Instance().Sections().FrequencyTableBlock = table_;
    }

    // The entry area, indexed from its first byte.
    std::span<std::uint8_t> Area() { return std::span(hunt_).subspan(N::kHeaderSize); }
    // Collects the first byte of successive entries, which is the entry number plus one. It reads
    // straight across table borders, so the result shows the packing as well as the order.
    std::vector<int> EntryNumbers(std::size_t first, std::size_t count) {
        std::vector<int> numbers;
        for (std::size_t i = 0; i < count; ++i) {
            numbers.push_back(Area()[first + 4 * i]);
        }
        return numbers;
    }
    std::size_t Shown() const { return test_objects::Modal().Shown().size(); }

    CNetworkManage& net = CNetworkManage::Instance();
    std::vector<std::uint8_t> hunt_;
    std::vector<std::uint8_t> names_;
    std::vector<std::uint8_t> table_;
};

TEST_F(NetworkManageTest, TheServedModelHasNoTablesAndStoresNothing) {
    // Undoes what SetUp attached, to get back the empty sections of the served model.
    CMemory::Instance().Sections().HuntTableHeader = {};
    CMemory::Instance().Sections().SiteNameBlock = {};
    const std::vector<std::uint8_t> image(CMemory::Instance().Edit().main.begin(),
                                          CMemory::Instance().Edit().main.end());
    EXPECT_EQ(net.GetFreeHuntBytes(), 0u);
    EXPECT_EQ(net.FindNormalHuntEntry(0), 0u);
    EXPECT_TRUE(net.GetSiteHuntEntry(0, 0).empty());
    EXPECT_EQ(net.GetSiteHuntCount(3), 0);
    EXPECT_EQ(net.DeleteNormalHuntEntry(0), -1);
    EXPECT_EQ(net.InsertNormalHuntEntry(0), -1);
    EXPECT_EQ(net.InsertSiteHuntEntry(0, 0), -1);
    EXPECT_EQ(net.RemoveHuntBytes(kStart, 4), 0);
    std::string text = "unchanged";
    EXPECT_EQ(net.GetNormalHuntFieldText(0, 1, text), -1);
    EXPECT_EQ(net.GetSiteHuntFieldText(0, 0, 2, text), -1);
    EXPECT_EQ(net.GetSiteNameText(0, 1, text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(net.IsSiteNameEmpty(0), 1);
    text = "North";
    EXPECT_EQ(net.SetSiteNameText(text, 0, 1), 0);
    text = "5";
    // With no frequency table no number is in use. That answer comes back although the hunt table
    // is missing too, so the number is judged first.
    EXPECT_EQ(net.SetNormalHuntFieldText(text, 0, 1, true, nullptr), N::kNumberNotInUse);
    // Nothing reached the image, and no table was made.
    EXPECT_TRUE(std::equal(image.begin(), image.end(), CMemory::Instance().Edit().main.begin()));
}

TEST_F(NetworkManageTest, InsertsKeepEachTableSortedAndTheTablesPacked) {
    // A table count of 0xFF is no table at all.
    EXPECT_EQ(net.GetFreeHuntBytes(), N::kHuntAreaSize);
    // The inserts come in mixed order on purpose: a later site before an earlier one, and higher
    // entries before lower ones. Each has to land at its sorted place and push the rest up. Return
    // values are 1 for present afterwards, 0 for an index out of range and -1 when there is no
    // section or no room.
    ASSERT_EQ(net.InsertSiteHuntEntry(1, 4), 1);
    ASSERT_EQ(net.InsertNormalHuntEntry(9), 1);
    ASSERT_EQ(net.InsertNormalHuntEntry(2), 1);
    ASSERT_EQ(net.InsertSiteHuntEntry(1, 0), 1);
    ASSERT_EQ(net.InsertSiteHuntEntry(0, 29), 1);
    EXPECT_EQ(net.InsertSiteHuntEntry(0, 29), 1);  // there already
    EXPECT_EQ(net.InsertSiteHuntEntry(0, 30), 0);
    EXPECT_EQ(net.InsertNormalHuntEntry(48), 0);
    EXPECT_EQ(net.InsertSiteHuntEntry(48, 0), 0);

    // Byte 0 counts the normal table and byte 2 + n counts site n. Site 2 was never given an
    // entry, so its count stays 0xFF.
    EXPECT_EQ(hunt_[0], 2);
    EXPECT_EQ(hunt_[1], 0xFF);
    EXPECT_EQ(hunt_[2], 1);
    EXPECT_EQ(hunt_[3], 2);
    EXPECT_EQ(hunt_[4], 0xFF);
    // The normal entries 2 and 9 come first as 3 and 10, then site 0 with 30, then site 1 with 1
    // and 5. Five entries of 4 bytes make the 20 bytes missing from the free space, and site 1's
    // entry 4 is the fifth, at offset 16.
    EXPECT_EQ(EntryNumbers(0, 5), (std::vector<int>{3, 10, 30, 1, 5}));
    EXPECT_EQ(Area()[1], 0xFF);
    EXPECT_EQ(ReadLe16(Area(), 2), 0xFFFF);
    EXPECT_EQ(Area()[20], 0xFF);
    EXPECT_EQ(net.GetFreeHuntBytes(), N::kHuntAreaSize - 20);
    EXPECT_EQ(net.FindSiteHuntEntry(1, 4), kStart + 16);
    EXPECT_EQ(net.FindNormalHuntEntry(9), kStart + 4);
    EXPECT_EQ(net.HasSiteHuntEntry(1, 0), 1);
    EXPECT_EQ(net.HasSiteHuntEntry(0, 0), 0);
    EXPECT_EQ(net.GetSiteHuntCount(1), 2);
    EXPECT_EQ(net.GetNormalHuntEntry(2).data(), Area().data());
}

TEST_F(NetworkManageTest, DeletingMovesTheLaterTablesDownAndEmptiesTheEnd) {
    for (const int entry : {0, 1, 2}) {
        ASSERT_EQ(net.InsertNormalHuntEntry(entry), 1);
    }
    ASSERT_EQ(net.InsertSiteHuntEntry(5, 7), 1);
    // Bytes 2 and 3 of an entry hold the frequency number. Writing 321 shows that the whole entry
    // travels with the move, not just its number.
    WriteLe16(net.GetSiteHuntEntry(5, 7), 2, 321);
    std::fill(Area().end() - 8, Area().end(), std::uint8_t{0x55});  // marks the end
    EXPECT_EQ(net.DeleteNormalHuntEntry(1), 1);
    EXPECT_EQ(hunt_[0], 2);
    EXPECT_EQ(EntryNumbers(0, 3), (std::vector<int>{1, 3, 8}));
    EXPECT_EQ(ReadLe16(net.GetSiteHuntEntry(5, 7), 2), 321);
    EXPECT_EQ(net.FindSiteHuntEntry(5, 7), kStart + 8);
    // The delete shifts the area by 4 bytes right up to its end. The eight marker bytes move down
    // with it, so the last four become 0xFF and the byte 8 before the end is still 0x55.
    EXPECT_TRUE(std::all_of(Area().end() - 4, Area().end(), [](auto b) { return b == 0xFF; }));
    EXPECT_EQ(Area()[Area().size() - 8], 0x55);
    EXPECT_EQ(net.DeleteNormalHuntEntry(1), -1);
    EXPECT_EQ(net.DeleteSiteHuntEntry(4, 7), -1);
    hunt_[2 + 5] = 0xFF;  // site 5 with no table
    EXPECT_EQ(net.DeleteSiteHuntEntry(5, 7), -1);
    EXPECT_EQ(net.RemoveHuntBytes(kStart, 0), 0);
    // Four bytes from two before the end would run past the area, so nothing is removed.
    EXPECT_EQ(net.RemoveHuntBytes(N::kHuntAreaEnd - 2, 4), 0);
}

TEST_F(NetworkManageTest, CountsThatOverrunTheAreaAreNotFollowed) {
    // A file claims 254 entries for every table: far more than the area holds.
    std::fill(hunt_.begin(), hunt_.begin() + N::kHeaderSize, std::uint8_t{254});
    // Site 47 would lie behind 48 tables of 254 entries, 48 × 254 × 4 = 48768 bytes in. Claims
    // beyond the area must give no free bytes, not a negative or wrapped remainder, and lookups
    // must answer not found without reading there.
    EXPECT_EQ(net.GetFreeHuntBytes(), 0u);
    EXPECT_EQ(net.InsertSiteHuntEntry(47, 0), -1);
    EXPECT_EQ(net.FindSiteHuntEntry(47, 0), 0u);
    EXPECT_EQ(net.HasSiteHuntEntry(47, 3), 0);
}

TEST_F(NetworkManageTest, FrequencyNumbersMustBeInUse) {
    UseFrequencyTable({4, 900});
    QWidget owner;
    std::string text = "1100";
    // 1100 is first cut to the highest number, 1023, and written back to the text. That number is
    // not in use, so the message appears and no entry is created.
    EXPECT_EQ(net.SetNormalHuntFieldText(text, 3, 1, true, &owner), N::kNumberNotInUse);
    EXPECT_EQ(text, "1023");
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text,
              CLanguage::Instance().GetUiText(N::kInvalidChannelNumberText));
    EXPECT_EQ(net.HasNormalHuntEntry(3), 0);

    text = "900";
    EXPECT_EQ(net.SetNormalHuntFieldText(text, 3, 1, true, &owner), N::kStored);
    EXPECT_EQ(ReadLe16(net.GetNormalHuntEntry(3), 2), 900);
    std::string shown;
    EXPECT_EQ(net.GetNormalHuntFieldText(3, 1, shown), 900);
    EXPECT_EQ(shown, "900");
    // Field 0 shows the entry number counted from 1, so entry 3 reads 4.
    EXPECT_EQ(net.GetNormalHuntFieldText(3, 0, shown), 4);
    EXPECT_EQ(shown, "4");
    EXPECT_EQ(net.GetNormalHuntFieldText(48, 0, shown), 0);
    EXPECT_EQ(shown, "");

    text = "4";
    EXPECT_EQ(net.SetSiteHuntFieldText(text, 47, 29, 2, false, nullptr), N::kStored);
    EXPECT_EQ(net.GetSiteHuntFieldText(47, 29, 2, shown), 4);
    EXPECT_EQ(net.GetSiteHuntFieldText(47, 29, 0, shown), 48);
    EXPECT_EQ(net.GetSiteHuntFieldText(47, 29, 1, shown), 30);
    EXPECT_EQ(net.SetSiteHuntFieldText(text, 47, 30, 2, false, nullptr), N::kRefused);
    EXPECT_EQ(net.SetSiteHuntFieldText(text, 47, 29, 1, false, nullptr), N::kRefused);

    text = "";
    // Empty text deletes the entry. Repeating it with no entry left reports stored, creates
    // nothing and shows no message.
    EXPECT_EQ(net.SetNormalHuntFieldText(text, 3, 1, true, &owner), N::kDeleted);
    EXPECT_EQ(net.SetNormalHuntFieldText(text, 3, 1, true, &owner), N::kStored);
    EXPECT_EQ(net.HasNormalHuntEntry(3), 0);
    EXPECT_EQ(Shown(), 1u);

    // A full area: the setter shows the no-room message only when asked to.
    std::fill(hunt_.begin(), hunt_.begin() + N::kHeaderSize, std::uint8_t{0xFF});
    // Bytes 2 to 41 give 40 sites 254 entries each, and site 40 takes the remainder, so the counts
    // add up to exactly the area's size in entries.
    std::fill(hunt_.begin() + 2, hunt_.begin() + 42, std::uint8_t{254});
    hunt_[42] = N::kHuntAreaSize / 4 - 254 * 40;
    ASSERT_EQ(net.GetFreeHuntBytes(), 0u);
    text = "4";
    EXPECT_EQ(net.SetNormalHuntFieldText(text, 0, 1, false, &owner), N::kRefused);
    EXPECT_EQ(Shown(), 1u);
    EXPECT_EQ(net.SetNormalHuntFieldText(text, 0, 1, true, &owner), N::kRefused);
    EXPECT_EQ(Shown(), 2u);
}

TEST_F(NetworkManageTest, StepsFindTheNextNumberInUseWithWrapAround) {
    EXPECT_EQ(N::StepFrequencyNumber(5, N::kFrequencyNumberRange, 1), -1);
    UseFrequencyTable({4, 900});
    struct Case {
        int from;
        int delta;
        int to;
    };
    // The search skips unused numbers and wraps at both ends. Going up from 900 passes 1023 and
    // starts again at 1 to find 4; going down from 4 reaches 900. A start beyond the range, such
    // as 2000, still ends on a number in use.
    for (const Case& test : {Case{0, 1, 4}, Case{4, 1, 900}, Case{900, 1, 4}, Case{4, -1, 900},
                             Case{1023, 1, 4}, Case{2000, -1, 900}}) {
        EXPECT_EQ(N::StepFrequencyNumber(test.from, N::kFrequencyNumberRange, test.delta), test.to)
            << test.from << " by " << test.delta;
    }
    std::string text = "0";
    EXPECT_EQ(N::ParseSiteHuntFieldText(text, 0), 0);
    text = "99";
    // A site is typed from 1 to 48 and returned from 0 to 47, so 99 is cut to 48 and gives 47,
    // while 0 is raised to 1 and gives 0.
    EXPECT_EQ(N::ParseSiteHuntFieldText(text, 0), 47);
    text = "900";
    EXPECT_EQ(N::ParseSiteHuntFieldText(text, 2), 900);
    EXPECT_EQ(N::ParseNormalHuntFieldText(text, 0), 0);
}

TEST_F(NetworkManageTest, SiteNames) {
    struct Case {
        std::string typed;
        std::string shown;
        bool absent;
    };
    // A name holds at most 14 characters, so the 15th is dropped. Trailing blanks are cut, and a
    // name of blanks alone counts as none. The absent cases come after a stored name, so they also
    // prove that the old bytes and the presence mark are removed.
    const std::vector<Case> cases{
        {"North Hill", "North Hill", false},
        {"Fifteen chars!!", "Fifteen chars!", false},
        {"Harbour   ", "Harbour", false},
        {std::string(14, ' '), "", true},
        {"", "", true},
    };
    for (const Case& test : cases) {
        std::string text = test.typed;
        EXPECT_EQ(net.SetSiteNameText(text, 9, 1), 1);
        std::string shown = "x";
        EXPECT_EQ(net.GetSiteNameText(9, 1, shown), 0);
        EXPECT_EQ(shown, test.shown) << "'" << test.typed << "'";
        EXPECT_EQ(net.IsSiteNameEmpty(9), test.absent ? 1 : 0) << "'" << test.typed << "'";
        // Names start after 32 leading bytes and take 14 bytes a site, which puts site 9 at 32 +
        // 126 = 158. A present name is padded with zeros, an absent one is all 0xFF.
        const auto name = std::span(names_).subspan(32 + 14 * 9, 14);
        if (test.absent) {
            EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](auto b) { return b == 0xFF; }));
        } else {
            std::string padded = test.shown;
            padded.resize(14, '\0');
            EXPECT_EQ(std::string(name.begin(), name.end()), padded);
        }
    }
    // Site 9 is bit 1 of byte 1; the other sites are untouched.
    EXPECT_EQ(names_[1], 0xFF);
    std::string text = "Quay";
    ASSERT_EQ(net.SetSiteNameText(text, 9, 1), 1);
    // A clear bit means that a name is present: 0xFF without bit 1 is 0xFD.
    EXPECT_EQ(names_[1], 0xFD);
    EXPECT_EQ(names_[0], 0xFF);
    EXPECT_EQ(net.SetSiteNameText(text, 9, 0), 1);  // another field changes nothing
    EXPECT_EQ(net.SetSiteNameText(text, 48, 1), 0);
    EXPECT_EQ(net.IsSiteNameEmpty(48), 1);
}

}  // namespace
