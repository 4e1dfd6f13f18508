#pragma once

#include <QTabBar>

#include <span>
#include <vector>

#include "fivetone/TransceiverProperty.h"

namespace Transceiver {

class CMemoryObserver;

// The tab bar of a settings screen. Its pages are groups of settings on one form: a change of
// page takes the focus onto the bar, hides the leaving page and then shows the new one, through
// every observer registered with it.
class CTabAutoVisibleSupport : public QTabBar {
    Q_OBJECT

public:
    explicit CTabAutoVisibleSupport(QWidget* parent = nullptr);

    void InsertTabs(std::span<const TabGroup> groups);
    void AddObserver(CMemoryObserver* observer) { observers_.push_back(observer); }
    void RemoveObserver(CMemoryObserver* observer);
    // The page shown; while a change runs, the page being left until it is hidden.
    int GetCurSel() const { return shown_; }
    // Selects the page without telling the observers; whoever selects it shows it.
    void SetCurSel(int index);

private:
    void OnCurrentChanged(int index);

    std::vector<CMemoryObserver*> observers_;
    int shown_ = -1;
};

}  // namespace Transceiver
