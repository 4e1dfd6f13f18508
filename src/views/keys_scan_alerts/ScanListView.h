#pragma once

#include "platform/FormView.h"

class QKeyEvent;
class QListWidget;
class QListWidgetItem;
class QShowEvent;

// The scan list screen: the 128 zones as a check list, ticked where the zone is in the scan list
// of the current zone. A tick is written into the zone scan-list matrix at once; a refresh reads
// the matrix again and writes nothing. It follows the zone the zone edit screens show.
class CScanListView final : public FormView {
    Q_OBJECT

public:
    static constexpr int kCheckList = 1422;
    static constexpr int kGroupBox = 1309;
    static constexpr int kZoneText = 10030002;
    static constexpr int kTitleText = 10037001;
    static constexpr int kVisibleEntries = 16;
    static constexpr int kColumnWidth = 105;

    CScanListView();

    // Makes the zone current (rebuilding the caption when it changed) and refreshes the marks.
    void SetZone(int zone);
    int CurrentZone() const { return zone_; }
    // Reads the marks and enable states of the current zone again.
    void Refresh();

    QListWidget* CheckList() const;

    // What the zone edit screens tell the open scan list screen, if any: the zone they show,
    // and that they closed (the scan list goes with them, once the current event is over).
    static void FollowZone(int zone);
    static void PostCloseOpenScreen();

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void TakeZone(int zone);
    void UpdateCaption();
    void RefreshMarks();
    void RefreshEnables();
    void OnMarkChanged(QListWidgetItem* item);
    bool OnKey(const QKeyEvent& key);

    int zone_ = 0;
    int kind_ = 0;
};
