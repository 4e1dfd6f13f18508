#pragma once

#include <QMdiArea>

class QResizeEvent;

// The main frame's client area, which holds the child frames. It repaints all of itself when its
// size changes, so no stale strip of the old background is left behind.
class CBitmapClient final : public QMdiArea {
    Q_OBJECT

public:
    explicit CBitmapClient(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
