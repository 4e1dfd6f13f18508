#pragma once

#include <QPointer>

#include "platform/FormView.h"
#include "rules/keys_scan_alerts/AlertToneViewRules.h"

class QGridLayout;
class QLabel;
class QTabBar;

// The alert tone screen: one tab per tone, the repeat count and interval on top, the frequency
// and duration of the 16 steps in two columns, and under them the strip that shows the tone's
// sequence, its sounding steps on red and the focused item on green. Every edit is stored into
// the AlertToneBlock when it loses the focus, and every spin click at once. The Alert Test button
// plays the tone on the PC.
class CAlertToneView final : public FormView, public CAlertToneViewRules {
    Q_OBJECT

public:
    static constexpr int kTabControl = 1501;
    static constexpr int kAlertTestButton = 1012;
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHighlightCell = 2665;
    static constexpr int kCaptionText = 10027015;
    static constexpr int kFirstToneText = 10050001;

    CAlertToneView();

    // The item rules and the control texts by id stand side by side.
    using CAlertToneViewRules::GetItemText;
    using ControlHost::GetItemText;
    using ControlHost::ShowItem;

    // The tone of the selected tab.
    int CurrentTone() const;
    // Selects the tone's tab and shows the tone; a tone outside 0-7 changes nothing. The test
    // player calls it when its tone changes, and the refresh message comes here too.
    void OnRefreshView(int tone);
    // Shows every item of the tone.
    void LoadTone(int tone);
    // Shows one item of the tone in its edit and its strip cell.
    void ShowItem(int tone, int item);
    // Stores the text of the item's edit into the tone and shows what was stored.
    void CommitItem(int tone, int item);

    // The control ids of an item: its edit, its spin and its strip cell.
    static int EditOf(int item);
    static int SpinOf(int item);
    static int CellOf(int item);

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The item whose control has that id as its edit or spin; -1 when none.
    static int ItemOfControl(int id, int field);
    void BuildForm();
    QWidget* BuildTopRows(QWidget* parent);
    QWidget* BuildStepColumns(QWidget* parent);
    QWidget* BuildStrip(QWidget* parent);
    void SetCellText(int item, const std::string& text);
    void MoveHighlightTo(int item);
    void HideHighlight();
    void OnEditSetFocus();
    void OnSpin(int item, int direction);
    void OnAlertTest();
    bool OnKey(QWidget* control, const QKeyEvent& key);

    QTabBar* tabs_ = nullptr;
    QGridLayout* strip_ = nullptr;
    int shownTone_ = 0;
    int highlightItem_ = -1;
    bool activationWatched_ = false;
};
