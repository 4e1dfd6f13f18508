/*
 * Checks the three default-text tables of the display view rules. One test walks each table for
 * repeated slots and for texts that overrun their slot, the other looks rows up by slot and
 * default texts by row.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/features/DispCustomViewRules.h"

namespace {

TEST(DispCustomViewRules, TablesNameEachSlotOnceAndFitTheirSlots) {
    const struct {
        int table;
        std::size_t rows;
        int slotCount;      // slots the table may use
        std::size_t width;  // characters of a text
    } cases[] = {{0, 212, 320, 14}, {1, 20, 64, 4}, {2, 101, 128, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const auto rows = CDispCustomViewRules::GetDefaultTable(c.table);
        ASSERT_EQ(rows.size(), c.rows);
        std::set<int> usedSlots;
        for (const auto& row : rows) {
            // insert reports false in second when the slot was already used by an earlier row.
            EXPECT_TRUE(usedSlots.insert(row.slot).second) << "slot " << row.slot;
            EXPECT_LT(row.slot, c.slotCount);
            EXPECT_LE(row.defaultText.size(), 14u) << row.defaultText;
            EXPECT_LE(row.offset + row.length, static_cast<int>(c.width)) << row.defaultText;
        }
    }
    // Tables are numbered 0 to 2; another number yields an empty table instead of failing.
    EXPECT_TRUE(CDispCustomViewRules::GetDefaultTable(3).empty());
}

TEST(DispCustomViewRules, RowsAreFoundBySlotAndDefaultsByRow) {
    const struct {
        int table;
        int slot;
        int row;
    } cases[] = {{0, 256, 0}, {0, 153, 34}, {0, 262, 121}, {0, 259, 211}, {0, 300, 212},
                 {1, 20, 19}, {2, 78, 35},  {2, 81, 56},   {2, 100, 67},  {2, 101, 101}};
    // A slot without a row gives the table's row count: slot 300 of table 0 gives 212, slot 101 of
    // table 2 gives 101.
    for (const auto& c : cases) {
        EXPECT_EQ(CDispCustomViewRules::FindRowBySlot(c.table, c.slot), c.row)
            << c.table << "/" << c.slot;
    }
    EXPECT_EQ(CDispCustomViewRules::GetDefaultText(0, 34), "GROUP+SDM");
    EXPECT_EQ(CDispCustomViewRules::GetDefaultText(0, 34, 1), "");
    EXPECT_EQ(CDispCustomViewRules::GetDefaultText(2, 101), "");
}

}  // namespace
