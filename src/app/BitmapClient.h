#pragma once

#include <QMdiArea>

class QEvent;
class QObject;
class QResizeEvent;

// The main frame's client area, which holds the child frames. It repaints all of itself when its
// size changes, so no stale strip of the old background is left behind. Ctrl+Tab and
// Ctrl+Shift+Tab are the screens' keys for stepping through their tabs, so the area never takes
// them to switch child frames.
class CBitmapClient final : public QMdiArea {
    Q_OBJECT

public:
    explicit CBitmapClient(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
