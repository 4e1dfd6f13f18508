#include "ui/ScreenParts.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVariant>

#include "platform/ControlHost.h"
#include "platform/FormView.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"

namespace {

// The form property that marks the activation as watched.
constexpr char kWatchedProperty[] = "activationWatched";

}  // namespace

QHBoxLayout* CScreenParts::MakeHelpCloseRow(ControlHost& host, QWidget* form) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const int id : {CInitCtrl::kHelpButton, CInitCtrl::kCloseButton}) {
        auto* button = new QPushButton(form);
        host.AddControl(id, button);
        buttons->addWidget(button);
    }
    return buttons;
}

bool CScreenParts::OnHelpCloseClicked(FormView& form, int id) {
    if (id == CInitCtrl::kHelpButton) {
        CCommonWindow::HtmlHelp(&form, 0, 0);
        return true;
    }
    if (id == CInitCtrl::kCloseButton) {
        form.CloseFrame();
        return true;
    }
    return false;
}

void CScreenParts::WatchActivation(QWidget* form, const std::function<void()>& onActivated) {
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    if (area == nullptr || form->property(kWatchedProperty).toBool()) {
        return;
    }
    form->setProperty(kWatchedProperty, true);
    QObject::connect(area, &QMdiArea::subWindowActivated, form,
                     [form, onActivated](QMdiSubWindow* activated) {
                         if (activated != nullptr && activated == form->parentWidget()) {
                             onActivated();
                         }
                     });
}
