/*
 * Shows the counter settings on two tabs, one set of item rows for each, and stores what is typed
 * there. The base class runs the form and calls the overrides here with a page and a row, which
 * they pass on to the rules class, so the view itself keeps only the tab bar. A tab change comes
 * in two steps: the focus leaves the edit first, which stores it, and then the new page is shown.
 */
#include "views/nxdn/NetCountersView.h"

#include <QTabBar>

#include "core/Language.h"
#include "model/Memory.h"
#include "ui/InitCtrl.h"

namespace {

constexpr int kHelpTopic = 0xF3000;
constexpr std::array<int, CNetCountersViewRules::kPageCount> kTabTexts{10139001, 10139002};
constexpr int kCountDigits = 3;
constexpr int kFrameLengthDigits = 1;
constexpr int kAttemptDigits = 2;
constexpr int kFrameLengthRow = 0;

}  // namespace

CNetCountersView::CNetCountersView() : CNetNumberFormView(kCaptionText, kHelpTopic) {
    setObjectName(QStringLiteral("CNetCountersView"));
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    for (int page = 0; page < kPageCount; ++page) {
        // Only the number of tabs matters here; OnInitialUpdate sets the titles.
        tabs_->addTab(QString());
    }
    AddControl(kTabControl, tabs_);
    // Needs the finished tab bar, so it comes last.
    BuildForm(tabs_);
}

void CNetCountersView::OnInitialUpdate() {
    for (int page = 0; page < kPageCount; ++page) {
        tabs_->setTabText(
            page, CLanguage::Instance().GetUiText(kTabTexts[static_cast<std::size_t>(page)]));
    }
    CNetNumberFormView::OnInitialUpdate();
}

int CNetCountersView::CurrentPage() const {
    // QTabBar reports -1 when no tab is current; the search page is used then, so callers get a
    // valid page.
    return tabs_->currentIndex() < 0 ? kSearchPage : tabs_->currentIndex();
}

std::span<const SettingItemDesc> CNetCountersView::PageRows(int page) const {
    if (page == kRandomAccessPage) {
        return kPage1Items;
    }
    // Any page other than the random-access one gets the rows of the first tab.
    return kPage0Items;
}

bool CNetCountersView::HasBlock() const {
    // The block has to reach past the two bytes at kFlagsWord; an empty or shorter one counts as
    // absent.
    return CMemory::Instance().Sections().NetCounterBlock.size() >= kFlagsWord + 2;
}

int CNetCountersView::ItemText(int page, int row, std::string& out) const {
    return page == kSearchPage ? GetPage0ItemText(out, row) : GetPage1ItemText(out, row);
}

bool CNetCountersView::ItemEnabled(int page, int row) const {
    return CNetCountersViewRules::IsItemEnabled(page, row) != 0;
}

void CNetCountersView::CommitRow(int page, int row, const std::string& text) {
    CommitItem(page, row, text);
}

void CNetCountersView::StepRow(int page, int row, int delta) {
    StepItem(page, row, delta);
}

int CNetCountersView::DigitsOf(int page, int row) const {
    if (page == kSearchPage) {
        return kCountDigits;
    }
    // On the second tab row 0 takes one digit and the other rows two; the first tab allows three
    // throughout.
    return row == kFrameLengthRow ? kFrameLengthDigits : kAttemptDigits;
}

void CNetCountersView::OnCheckBox(int page, int row, bool checked) {
    // Clicks on any other check box are ignored.
    if (page == kSearchPage && row == kSearchRow) {
        StoreSearchSwitch(checked);
    }
}

bool CNetCountersView::OnNotify(int id, int code, int value) {
    if (id == kTabControl && code == ctlnotify::kTabSelChanging) {
        // An edit being typed into is stored before its page goes.
        tabs_->setFocus();
        return true;
    }
    if (id == kTabControl && code == ctlnotify::kTabSelChange) {
        ShowPage(value);
        return true;
    }
    return CNetNumberFormView::OnNotify(id, code, value);
}

void CNetCountersView::OnCtrlTab(bool backwards) {
    // Starts from CurrentPage(), so the -1 of a bar without a current tab never enters the cycle.
    tabs_->setCurrentIndex(CInitCtrl::CycleIndex(CurrentPage(), kPageCount, backwards ? 1 : 0));
}
