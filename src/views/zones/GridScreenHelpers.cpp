#include "views/zones/GridScreenHelpers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

#include "platform/Cp932.h"
#include "ui/MyFlexGrid.h"

void grid_screen::WatchFrameActivation(QWidget& view, bool& watching,
                                       std::function<void()> onActivated,
                                       std::function<void()> onDeactivated) {
    auto* frame = qobject_cast<QMdiSubWindow*>(view.parentWidget());
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    if (area == nullptr || watching) {
        return;
    }
    watching = true;
    QObject::connect(area, &QMdiArea::subWindowActivated, &view,
                     [&view, activated = std::move(onActivated),
                      deactivated = std::move(onDeactivated)](QMdiSubWindow* window) {
                         if (window != nullptr && window == view.parentWidget()) {
                             activated();
                         } else if (deactivated) {
                             deactivated();
                         }
                     });
}

bool grid_screen::HandleEditorKey(CMyFlexGrid& grid, QLineEdit* edit, const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            grid.SetFocus();
            grid.TabToNextControl();
            return true;
        case Qt::Key_Escape:
            if (edit != nullptr) {
                edit->setText(Cp932::ToUnicode(grid.GetSavedCellText()));
                edit->setModified(false);
            }
            grid.SetFocus();
            return true;
        case Qt::Key_F1:
            grid.SetFocus();
            return true;
        default:
            return false;
    }
}
