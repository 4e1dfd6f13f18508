/*
 * Sets up a dock that starts hidden and wraps the navigation tree, passing rebuilds and keyboard
 * focus on to it and turning Escape into a posted command.
 */
#include "app/MyTreeBar.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "app/MainFrame.h"
#include "app/MyTreeView.h"
#include "app/QPXApp.h"
#include "core/Language.h"
#include "ui/CommandIds.h"
#include "ui/InitCtrl.h"

CMyTreeBar::CMyTreeBar(QWidget* parent)
    : QDockWidget(CLanguage::Instance().GetUiText(kCaptionTextNumber), parent),
      tree_(new CMyTreeView(this)) {
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(tree_);
    tree_->setFont(CInitCtrl::Instance().GetLanguageFont());
    resize(kDefaultWidth, kDefaultHeight);
    hide();
}

int CMyTreeBar::Rebuild() {
    if (tree_ == nullptr) {
        return -1;
    }
    tree_->Rebuild();
    return 1;
}

void CMyTreeBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isVisible()) {
        if (CMainFrame* frame = CQPXApp::Instance().MainFrame(); frame != nullptr) {
            // The bar does not hide itself; it only posts the command, and without a main window
            // Escape is swallowed with no effect.
            frame->PostCommand(cmd::kTreeView);
        }
        event->accept();
        return;
    }
    QDockWidget::keyPressEvent(event);
}

void CMyTreeBar::focusInEvent(QFocusEvent* event) {
    QDockWidget::focusInEvent(event);
    // The tree gets the original reason, so it can still tell Tab from a click.
    tree_->setFocus(event->reason());
}
