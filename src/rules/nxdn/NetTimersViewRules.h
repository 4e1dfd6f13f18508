#pragma once

#include <array>
#include <string>

#include "core/SettingItemDesc.h"
#include "rules/nxdn/NetNumberFieldRules.h"

// Seven NXDN trunking timers of the NetTimerBlock, each a 16-bit number of seconds. The item
// texts also serve printing. Without the block (the served model) the texts are empty and nothing
// is stored.
class CNetTimersViewRules {
public:
    static constexpr int kItemCount = 7;

    static constexpr std::array<SettingItemDesc, kItemCount> kItemRows{{
        {1440, 1441, 1442, 10138006, ItemKind::EditWithSpin},
        {1127, 1128, 1129, 10138008, ItemKind::EditWithSpin},
        {1443, 1444, 1445, 10138009, ItemKind::EditWithSpin},
        {1130, 1131, 1132, 10138010, ItemKind::EditWithSpin},
        {1136, 1137, 1138, 10138013, ItemKind::EditWithSpin},
        {1139, 1140, 1141, 10138014, ItemKind::EditWithSpin},
        {1142, 1143, 1144, 10138015, ItemKind::EditWithSpin},
    }};

    // "%d" of the timer inside its range, else empty; answers the stored value.
    static int GetItemText(std::string& out, int item);
    static void GetItemDesc(SettingItemDesc& out, int item);
    static int CommitItem(int row, const std::string& text);
    static void StepItem(int row, int delta);
    // The number of a row; null for a row without one.
    static const NetNumberFieldRules* FieldOf(int row);
};
