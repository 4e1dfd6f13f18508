#pragma once

#include <span>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"

class QTabBar;

// What the three P25 conventional screens share: their rows built from their item tables, the
// pages behind a tab bar with one page shown at a time, and the Close and Help buttons. The
// screens hold their set-up only: no value is read from or written to the image.
class CP25ConvFormView : public FormView {
    Q_OBJECT

public:
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;

    // The page shown; 0 for a screen without pages.
    int CurrentPage() const;
    QTabBar* Tabs() const { return tabs_; }

protected:
    // Rows always shown, then the tab bar of that id with its pages (none: tabId 0), then the
    // buttons: the extra ones on the left, Help and Close on the right.
    void BuildForm(std::span<const SettingItemDesc> head, int tabId,
                   std::span<const SettingPageDesc> pages, std::span<const int> extraButtons);
    // Language font, Help and Close texts, every row's text and the tabs' texts; the first page
    // shown.
    void SetUpTexts(std::span<const int> tabTexts);

    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;

private:
    void ShowPage(int page, bool show);

    std::span<const SettingItemDesc> head_;
    std::span<const SettingPageDesc> pages_;
    QTabBar* tabs_ = nullptr;
    int tabId_ = 0;
};
