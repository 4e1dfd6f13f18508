#include "fivetone/TabAutoVisibleSupport.h"

#include <QSignalBlocker>

#include <algorithm>

#include "fivetone/MemoryObserver.h"
#include "platform/Cp932.h"

namespace Transceiver {

CTabAutoVisibleSupport::CTabAutoVisibleSupport(QWidget* parent) : QTabBar(parent) {
    setDrawBase(true);
    connect(this, &QTabBar::currentChanged, this, &CTabAutoVisibleSupport::OnCurrentChanged);
}

void CTabAutoVisibleSupport::InsertTabs(std::span<const TabGroup> groups) {
    const QSignalBlocker quiet(this);
    for (const TabGroup& group : groups) {
        insertTab(group.tabIndex, Cp932::ToUnicode(group.caption));
    }
    // A bar not shown yet keeps its empty size for its layout unless told.
    updateGeometry();
    shown_ = currentIndex();
}

void CTabAutoVisibleSupport::RemoveObserver(CMemoryObserver* observer) {
    const auto found = std::find(observers_.begin(), observers_.end(), observer);
    if (found != observers_.end()) {
        observers_.erase(found);
    }
}

void CTabAutoVisibleSupport::SetCurSel(int index) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
    shown_ = currentIndex();
}

void CTabAutoVisibleSupport::OnCurrentChanged(int index) {
    // The focus may sit on a control of the leaving page; it goes to the bar before the page
    // hides, so that no hidden control keeps it.
    setFocus(Qt::TabFocusReason);
    for (CMemoryObserver* observer : std::vector<CMemoryObserver*>(observers_)) {
        observer->SelectTabGroup(0);
    }
    shown_ = index;
    for (CMemoryObserver* observer : std::vector<CMemoryObserver*>(observers_)) {
        observer->SelectTabGroup(1);
    }
}

}  // namespace Transceiver
