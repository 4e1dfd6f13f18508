/*
 * Builds a form from item tables and switches between its pages. A derived screen calls BuildForm
 * once to create the controls, then SetUpTexts to label them and show the current page. After that
 * OnNotify reacts to the tab bar by hiding the page being left and showing the new one, while
 * OnCommand serves Help and Close. Both steps and the paging work from the same stored spans.
 */
#include "views/zones/P25ConvFormView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/Language.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"

int CP25ConvFormView::CurrentPage() const {
    return tabs_ != nullptr ? tabs_->currentIndex() : 0;
}

void CP25ConvFormView::BuildForm(std::span<const SettingItemDesc> head, int tabId,
                                 std::span<const SettingPageDesc> pages,
                                 std::span<const int> extraButtons) {
    // Only the spans are stored, so the caller's tables must outlive the view; the screens pass
    // constexpr arrays.
    head_ = head;
    pages_ = pages;
    tabId_ = tabId;
    FormBuilder builder(*this);
    auto* layout = new QVBoxLayout(this);
    if (!head.empty()) {
        layout->addWidget(builder.BuildRows(head, this));
    }
    if (tabId != 0) {
        tabs_ = new QTabBar(this);
        tabs_->setExpanding(false);
        // One empty tab per page, so a tab's index is also its page index. SetUpTexts fills in the
        // captions later.
        for (std::size_t page = 0; page < pages.size(); ++page) {
            tabs_->addTab(QString());
        }
        AddControl(tabId, tabs_);
        layout->addWidget(tabs_);
    }
    auto* frame = new QFrame(this);
    frame->setFrameShape(tabId != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(builder.BuildPages(pages, frame));
    frameLayout->addStretch(1);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    for (const int id : extraButtons) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    for (const int id : {kHelpButton, kCloseButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The layout holds the form at its size hint, so the form's size follows the rows that are
    // visible.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CP25ConvFormView::SetUpTexts(std::span<const int> tabTexts) {
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    init.SetItemTexts(*this, head_);
    for (const SettingPageDesc& page : pages_) {
        init.SetItemTexts(*this, page.rows);
    }
    // A screen without a tab bar skips the loop, whatever texts it passes.
    for (std::size_t index = 0; tabs_ != nullptr && index < tabTexts.size(); ++index) {
        tabs_->setTabText(static_cast<int>(index), CLanguage::Instance().GetUiText(tabTexts[index]));
    }
    // Every page is visited so that the others are explicitly hidden: with three pages and tab 0
    // current, page 0 is shown and pages 1 and 2 are hidden.
    for (int page = 0; page < static_cast<int>(pages_.size()); ++page) {
        ShowPage(page, page == CurrentPage());
    }
}

void CP25ConvFormView::ShowPage(int page, bool show) {
    // The page number can come straight from a notification, so one outside the table is ignored
    // before it is used as an index.
    if (page < 0 || page >= static_cast<int>(pages_.size())) {
        return;
    }
    CInitCtrl::Instance().ShowItemControls(*this, pages_[static_cast<std::size_t>(page)].rows,
                                           show ? CInitCtrl::kShow : CInitCtrl::kHide);
}

bool CP25ConvFormView::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kButtonClicked && id == kHelpButton) {
        CCommonWindow::HtmlHelp(this, 0, 0);
        return true;
    }
    if (notification == ctlnotify::kButtonClicked && id == kCloseButton) {
        CloseFrame();
        return true;
    }
    return FormView::OnCommand(id, notification);
}

bool CP25ConvFormView::OnNotify(int id, int code, int value) {
    // The test for tabId_ 0 keeps a screen without tabs, where tabs_ is null, away from the code
    // below.
    if (id != tabId_ || tabId_ == 0) {
        return FormView::OnNotify(id, code, value);
    }
    if (code == ctlnotify::kTabSelChanging) {
        // The focus moves to the tab bar before the page is hidden, so an input on that page loses
        // it while still visible.
        tabs_->setFocus();
        ShowPage(value, false);
    } else if (code == ctlnotify::kTabSelChange) {
        ShowPage(value, true);
        // Pages differ in height, so the frame is fitted again after the new rows appear.
        CFrameFit::FitToForm(this);
    }
    return true;
}
