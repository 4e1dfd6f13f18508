/*
 * Serves the timer rows by handing each request to the number rules of that row, together with the
 * block as it is at that moment. FieldOf is the range check for reading, typing and spinning.
 */
#include "rules/nxdn/NetTimersViewRules.h"

#include "model/Memory.h"

namespace {

using Rules = CNetTimersViewRules;

constexpr std::size_t kWord = 2;
// Highest value for the rows after the first, though they are stored as words.
constexpr int kSecondsMaximum = 255;

// T1, Ts_grp, Ts_ind, Ts_busy, Ts_ack_st, Ts_ack_sh1, Ts_ack_sh2.
constexpr std::array<NetNumberFieldRules, Rules::kItemCount> kTimers{{
    {4, kWord, 1, 5, 1},
    {6, kWord, 0, kSecondsMaximum, 1},
    {8, kWord, 0, kSecondsMaximum, 1},
    {10, kWord, 0, kSecondsMaximum, 1},
    {16, kWord, 0, kSecondsMaximum, 1},
    {18, kWord, 0, kSecondsMaximum, 1},
    {20, kWord, 0, kSecondsMaximum, 1},
}};

std::span<std::uint8_t> Block() {
    return CMemory::Instance().Sections().NetTimerBlock;
}

}  // namespace

// The row indexes both kTimers and kItemRows, so the two tables must keep the same order.
const NetNumberFieldRules* CNetTimersViewRules::FieldOf(int row) {
    return row >= 0 && row < kItemCount ? &kTimers[static_cast<std::size_t>(row)] : nullptr;
}

// For a row without a timer the text is left as the caller passed it, not emptied.
int CNetTimersViewRules::GetItemText(std::string& out, int item) {
    const NetNumberFieldRules* field = FieldOf(item);
    return field != nullptr ? field->Text(Block(), out) : 0;
}

void CNetTimersViewRules::GetItemDesc(SettingItemDesc& out, int item) {
    if (item >= 0 && item < kItemCount) {
        out = kItemRows[static_cast<std::size_t>(item)];
    }
}

int CNetTimersViewRules::CommitItem(int row, const std::string& text) {
    const NetNumberFieldRules* field = FieldOf(row);
    return field != nullptr ? field->Commit(Block(), text) : 0;
}

void CNetTimersViewRules::StepItem(int row, int delta) {
    if (const NetNumberFieldRules* field = FieldOf(row)) {
        field->Step(Block(), delta);
    }
}
