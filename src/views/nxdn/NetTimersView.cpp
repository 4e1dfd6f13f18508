/*
 * Fits the timer rules into the number form: the overridden hooks pass a row on to the rule method
 * that reads, stores or steps its timer. There is a single page, so the page argument is ignored.
 */
#include "views/nxdn/NetTimersView.h"

#include "model/Memory.h"

namespace {

constexpr int kHelpTopic = 0xF2000;
constexpr int kT1Digits = 1;
constexpr int kSecondsDigits = 3;
constexpr int kT1Row = 0;
// The timers end at the last field's word.
constexpr std::size_t kBlockUsed = 22;

}  // namespace

CNetTimersView::CNetTimersView() : CNetNumberFormView(kCaptionText, kHelpTopic) {
    setObjectName(QStringLiteral("CNetTimersView"));
    BuildForm(nullptr);
}

std::span<const SettingItemDesc> CNetTimersView::PageRows(int /*page*/) const {
    return kItemRows;
}

bool CNetTimersView::HasBlock() const {
    // A block of 21 bytes is refused, one of 22 is enough.
    return CMemory::Instance().Sections().NetTimerBlock.size() >= kBlockUsed;
}

int CNetTimersView::ItemText(int /*page*/, int row, std::string& out) const {
    return GetItemText(out, row);
}

void CNetTimersView::CommitRow(int /*page*/, int row, const std::string& text) {
    CommitItem(row, text);
}

void CNetTimersView::StepRow(int /*page*/, int row, int delta) {
    StepItem(row, delta);
}

int CNetTimersView::DigitsOf(int /*page*/, int row) const {
    return row == kT1Row ? kT1Digits : kSecondsDigits;
}
