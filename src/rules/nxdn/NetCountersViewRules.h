#pragma once

#include <array>
#include <string>

#include "core/SettingItemDesc.h"
#include "rules/nxdn/NetNumberFieldRules.h"

// The NXDN trunking system-search and random-access counters of the NetCounterBlock: the System
// Search Parameters switch and nine sample, threshold and check-block counts on page 0, three
// random-access values on page 1. The item texts also serve printing. Without the block (the
// served model) the texts are empty and nothing is stored.
class CNetCountersViewRules {
public:
    static constexpr int kSearchPage = 0;
    static constexpr int kRandomAccessPage = 1;
    static constexpr int kPageCount = 2;
    static constexpr int kGroupRow = 0;
    static constexpr int kSearchRow = 1;
    static constexpr int kFirstCountRow = 2;
    static constexpr int kPage0RowCount = 11;
    static constexpr int kPage1RowCount = 3;

    static constexpr int kSearchBox = 1435;
    static constexpr std::size_t kFlagsWord = 28;
    static constexpr std::uint16_t kSearchOffBit = 0x0001;
    static constexpr int kOnText = 10029013;
    static constexpr int kOffText = 10029014;

    static constexpr std::array<SettingItemDesc, kPage0RowCount> kPage0Items{{
        {1436, 0, 0, 10139003, ItemKind::GroupBox},
        {kSearchBox, kSearchBox, 0, 10139003, ItemKind::CheckBox},
        {1437, 1438, 1439, 10139004, ItemKind::EditWithSpin},
        {1118, 1119, 1120, 10139005, ItemKind::EditWithSpin},
        {1121, 1122, 1123, 10139006, ItemKind::EditWithSpin},
        {1124, 1125, 1126, 10139007, ItemKind::EditWithSpin},
        {1127, 1128, 1129, 10139008, ItemKind::EditWithSpin},
        {1130, 1131, 1132, 10139009, ItemKind::EditWithSpin},
        {1133, 1134, 1135, 10139010, ItemKind::EditWithSpin},
        {1136, 1137, 1138, 10139011, ItemKind::EditWithSpin},
        {1139, 1140, 1141, 10139012, ItemKind::EditWithSpin},
    }};
    static constexpr std::array<SettingItemDesc, kPage1RowCount> kPage1Items{{
        {1142, 1143, 1144, 10139013, ItemKind::EditWithSpin},
        {1145, 1146, 1147, 10139014, ItemKind::EditWithSpin},
        {1148, 1149, 1150, 10139015, ItemKind::EditWithSpin},
    }};

    // Page 0: item 1 the switch's check text (answering 1 while it is on), items 2-10 the counts.
    static int GetPage0ItemText(std::string& out, int item);
    static int GetPage1ItemText(std::string& out, int item);
    static void GetItemDesc(SettingItemDesc& out, int page, int item);
    // Page 0's counts follow the switch; everything else is always enabled.
    static int IsItemEnabled(int page, int item);

    // The switch on (bit 0 of the flags word clear) or off; the other bits stay.
    static void StoreSearchSwitch(bool on);
    static int CommitItem(int page, int row, const std::string& text);
    static void StepItem(int page, int row, int delta);

    // The number of a row; null for a row without one.
    static const NetNumberFieldRules* FieldOf(int page, int row);
};
