/*
 * Checks the rules for the eleven external function ports: the run of channel-select inputs, the
 * input flags, the channel list and the texts for printing. SetPorts writes function codes and
 * direction mask into the shared image, and the static queries of CExtFuncViewRules then read them
 * from there. The run found by GetPortCodeRun also decides how much of the channel list
 * CheckZoneChannels looks at, so the ports have to be set before the list is checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/ZoneFixture.h"
#include "platform/ByteOrder.h"
#include "core/SettingItemDesc.h"
#include "rules/features/ExtFuncViewRules.h"

namespace {

// The ports of the ExtFunctionBlock: eleven function codes from +16 and the direction mask at +40
// (bit set: input). A new image has every port an input without a function.
class ExtFuncViewRulesTest : public ZoneFixture {
protected:
    std::span<std::uint8_t> Block() { return memory.Sections().ExtFunctionBlock; }

    // Port p carries the p-th code (a blank carries none); the mask says which are inputs.
    void SetPorts(const std::string& codes, std::uint16_t inputs) {
        // Writes all eleven ports on each call, so no code is left over from an earlier one.
        for (std::size_t port = 0; port < 11; ++port) {
            Block()[16 + port] =
                port < codes.size() && codes[port] != ' ' ? std::uint8_t(codes[port]) : 0xFF;
        }
        // Bit p stands for port p, so 0x7FF makes all eleven ports inputs.
        byteorder::WriteLe16(Block(), 40, inputs);
    }
};

TEST_F(ExtFuncViewRulesTest, ChannelSelectInputsMustFormARun) {
    struct Case {
        std::string codes;
        std::uint16_t inputs;
        int run;
    };
    // Codes 3, 4, 5 and 6 count 1, 2, 4 and 8, wherever their ports are: "43" gives 2 + 1 = 3 and
    // "6543" gives 15. The run must start at code 3 and have no gap, so "35" is broken and "4"
    // alone gives -1. Outputs are left out: with mask 0x001 only port 0 of "34" counts, which
    // gives 1.
    const std::vector<Case> cases{
        {"", 0x7FF, 0},     {"3", 0x7FF, 1},     {"43", 0x7FF, 3},
        {"3 45", 0x7FF, 7}, {"6543", 0x7FF, 15}, {"35", 0x7FF, CExtFuncViewRules::kBrokenRun},
        {"4", 0x7FF, -1},   {"34", 0x001, 1},    {"3", 0x000, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("\"" + test.codes + "\" inputs " + std::to_string(test.inputs));
        SetPorts(test.codes, test.inputs);
        EXPECT_EQ(CExtFuncViewRules::GetPortCodeRun(), test.run);
    }
}

TEST_F(ExtFuncViewRulesTest, InputPortsOfTheIgnitionWarning) {
    std::array<int, CExtFuncViewRules::kPortCount> flags{};
    // Bits 2 and 10 are set. Both ports show up in flags, but the return value looks at fewer
    // ports and stays 0.
    SetPorts("", 0x0004 | 0x0400);
    EXPECT_EQ(CExtFuncViewRules::GetInputPorts(flags), 0) << "ports 2 and 10 do not count";
    EXPECT_EQ(flags, (std::array<int, 11>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}));
    for (const int port : {0, 1, 6, 8}) {
        // One input at a time, so that each of ports 0, 1, 6 and 8 is shown to be enough by
        // itself.
        SetPorts("", static_cast<std::uint16_t>(1u << port));
        EXPECT_EQ(CExtFuncViewRules::GetInputPorts(), 1) << port;
    }
}

// Only the entries the run makes usable are checked; each is unset or names a channel.
TEST_F(ExtFuncViewRulesTest, ChannelListEntriesNameExistingChannels) {
    ASSERT_NO_FATAL_FAILURE(MakeFilledZone(0, Z::kKindConv, 3));
    // Fifteen entries of two bytes, zone then channel, with 0xFF for unset.
    std::array<std::uint8_t, 30> list{};
    list.fill(0xFF);
    EXPECT_TRUE(memory.Sections().ExtChannelListBlock.empty()) << "this model has no list";
    SetPorts("34", 0x7FF);  // a run of 3
    list[14] = 1;           // entry 8, beyond the run: not looked at
    EXPECT_EQ(CExtFuncViewRules::CheckZoneChannels(), 1);
    // The section refers to this local array rather than a copy, so the cases below change the
    // list by writing to it directly.
    memory.Sections().ExtChannelListBlock = list;

    struct Case {
        const char* name;
        std::size_t entry;
        std::uint8_t zone;
        std::uint8_t channel;
        int result;
    };
    const std::vector<Case> cases{
        {"unset", 2, 0xFF, 0xFF, 1},
        {"existing channel", 2, 1, 3, 1},
        {"zone without channel", 2, 1, 0xFF, 0},
        {"channel without zone", 0, 0xFF, 1, 0},
        {"missing channel", 1, 1, 4, 0},
        {"missing zone", 1, 5, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Resets the first three entries only. The half-filled entry at byte 14 stays through all
        // cases, so a result of 1 also shows that it is not looked at.
        std::fill(list.begin(), list.begin() + 6, 0xFF);
        list[2 * test.entry] = test.zone;
        list[2 * test.entry + 1] = test.channel;
        EXPECT_EQ(CExtFuncViewRules::CheckZoneChannels(), test.result);
    }
    // The list still holds the missing zone 5 of the last case, which gave 0 there; the answer 1
    // now comes from the broken run alone.
    SetPorts("35", 0x7FF);
    EXPECT_EQ(CExtFuncViewRules::CheckZoneChannels(), 1) << "a broken run checks nothing";
}

// Printing walks the item, row and column functions: outside their tables they leave the output
// as it was and answer 0 (-1 for a port).
TEST_F(ExtFuncViewRulesTest, PrintingQueriesStayInsideTheirTables) {
    using R = CExtFuncViewRules;
    // The sevens are markers: a field that still reads 7 after a call was not written.
    SettingItemDesc desc{7, 7, 7, 7, ItemKind::Grid};
    for (const auto& [page, item] : {std::pair{0, 1}, std::pair{1, 15}, std::pair{2, -1},
                                     std::pair{4, 2}, std::pair{6, 0}, std::pair{-1, 0}}) {
        EXPECT_EQ(R::GetItemDesc(&desc, page, item), nullptr) << page << "," << item;
        EXPECT_EQ(desc.labelId, 7);
    }
    EXPECT_EQ(R::GetItemDesc(&desc, 3, 0), &desc) << "page 3 answers but copies nothing";
    EXPECT_EQ(desc.labelId, 7);
    ASSERT_EQ(R::GetItemDesc(&desc, 4, 1), &desc);
    EXPECT_EQ(desc.textNumber, 10126002);

    std::string text = "kept";
    GridColumnDesc column{7, 7, 7, 7};
    struct Query {
        const char* name;
        int result;
    };
    // The calls run while the list is being built and share text and column, so one look at both
    // after the loop covers them all.
    const std::vector<Query> queries{
        {"flag row 4", R::GetFlagCellText(text, 4, 1)},
        {"flag row -1", R::GetFlagCellText(text, -1, 1)},
        {"flag column 6", R::GetFlagCellText(text, 0, 6)},
        {"port 11", R::GetPortCellText(text, 11, 1)},
        {"port -1", R::GetPortCellText(text, -1, 2)},
        {"port column 5", R::GetPortCellText(text, 0, 5)},
        {"port row 11", R::GetRowTitle(text, R::kPortGridKind, 0, 11)},
        {"list row 15", R::GetRowTitle(text, R::kChannelGridKind, 0, 15)},
        {"flag row title 4", R::GetRowTitle(text, R::kFlagGridKind, 0, 4)},
        {"print kind 1", R::GetRowTitle(text, R::kPortGridKind, 1, 0)},
        {"port column 5 desc", R::GetColumnDesc(column, R::kPortGridKind, 0, 5)},
        {"list column 3 desc", R::GetColumnDesc(column, R::kChannelGridKind, 0, 3)},
        {"flag column 6 desc", R::GetColumnDesc(column, R::kFlagGridKind, 0, 6)},
        {"grid kind 4", R::GetColumnDesc(column, 4, 0, 0)},
    };
    for (const Query& query : queries) {
        EXPECT_EQ(query.result, 0) << query.name;
    }
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(column.textNumber, 7);
    EXPECT_EQ(R::GetPortOfRow(11), -1);
    EXPECT_EQ(R::GetPortOfRow(-1), -1);
    // Rows 0 to 10 are ports; 10 is the last valid one, and -1 and 11 lie just outside.
    EXPECT_EQ(R::GetPortOfRow(10), 10);
    EXPECT_EQ(R::GetColumnDesc(column, R::kFlagGridKind, 0, 5), 1);
    EXPECT_EQ(column.textNumber, 10124020);
}

// A portable radio programs no ports: every rule that asks for a port function answers no.
TEST_F(ExtFuncViewRulesTest, APortableRadioDisablesThePortItems) {
    // Ports 0, 1 and 2 get the codes 7, ; and 9. Mask 0x005 makes ports 0 and 2 inputs and port 1
    // an output, yet the listed items stay disabled on a portable radio.
    SetPorts("7;9", 0x005);
    for (const int item : {3, 6, 8, 9, 11, 13, 14}) {
        EXPECT_EQ(CExtFuncViewRules::IsItemEnabled(1, item), 0) << item;
    }
    EXPECT_EQ(CExtFuncViewRules::IsItemEnabled(1, 4), 1);
}

}  // namespace
