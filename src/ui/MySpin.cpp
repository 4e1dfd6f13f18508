#include "ui/MySpin.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ControlHost.h"

namespace {

constexpr int kArrowWidth = 16;
// The height of a one-line field when the spin has no field to follow.
constexpr int kDefaultHeight = 22;

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(kArrowWidth);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    return button;
}

// Hidden by the program, as opposed to not shown yet because its window is not shown yet.
bool IsExplicitlyHidden(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    return parent != nullptr ? !widget.isVisibleTo(parent) : widget.isHidden();
}

}  // namespace

CMySpin::CMySpin(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(up_, &QToolButton::clicked, this, [this] { Step(kUp); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(kDown); });
}

void CMySpin::SetRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
}

void CMySpin::Step(int direction) {
    if (!isEnabled()) {
        return;
    }
    emit Stepped(direction);
    if (ControlHost* host = ControlHost::Find(parentWidget())) {
        host->SendNotify(this, ctlnotify::kSpinDeltaPos, direction);
    }
}

QSize CMySpin::sizeHint() const {
    const int height = buddy_ != nullptr ? buddy_->sizeHint().height() : kDefaultHeight;
    return {kArrowWidth, height};
}

void CMySpin::setVisible(bool visible) {
    // Showing the rows of a page must not bring back the spin of a field that stays hidden.
    if (visible && buddy_ != nullptr && IsExplicitlyHidden(*buddy_)) {
        return;
    }
    QWidget::setVisible(visible);
}
