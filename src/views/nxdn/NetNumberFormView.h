#pragma once

#include <QPointer>

#include <span>
#include <string>
#include <utility>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"

class QKeyEvent;
class QStackedWidget;

// What the network counters and timers screens share: pages of numbers, each an edit with a spin
// button, stored into the screen's block when the edit loses the focus or the spin is clicked.
// Without the block (the served model) the edits stay empty and disabled.
class CNetNumberFormView : public FormView {
    Q_OBJECT

protected:
    CNetNumberFormView(int captionText, int helpTopic);

    // Builds the pages under the given top control (none: the pages only) and the Help and Close
    // row; the screens call it from their constructors.
    void BuildForm(QWidget* top);

    virtual int PageCount() const = 0;
    virtual std::span<const SettingItemDesc> PageRows(int page) const = 0;
    virtual bool HasBlock() const = 0;
    virtual int ItemText(int page, int row, std::string& out) const = 0;
    virtual bool ItemEnabled(int page, int row) const = 0;
    virtual void CommitRow(int page, int row, const std::string& text) = 0;
    virtual void StepRow(int page, int row, int delta) = 0;
    // The edit's length in digits.
    virtual int DigitsOf(int page, int row) const = 0;
    virtual void OnCheckBox(int /*page*/, int /*row*/, bool /*checked*/) {}
    // Ctrl+Tab (backwards with Shift); the key is swallowed either way.
    virtual void OnCtrlTab(bool /*backwards*/) {}

    void LoadItem(int page, int row);
    void LoadItems();
    void EnableItems();
    void ShowPage(int page);

    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The page and row of the control id in that field; {-1, -1} when none.
    std::pair<int, int> FindRow(int id, int field) const;
    // Stores the row's text only when the user changed it: a value outside the row's range
    // shows empty, and passing through the field must not store that empty text.
    void CommitChangedText(int page, int row);
    void OnSpin(int page, int row, int delta);

    QPointer<QStackedWidget> pages_;
    int captionText_;
    int helpTopic_;
};
