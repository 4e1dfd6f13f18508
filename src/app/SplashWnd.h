#pragma once

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

#include "core/SharedTextNumbers.h"

class QEvent;
class QPaintEvent;
class QTimerEvent;

// The window that shows the product texts over the main window at start-up. It goes after five
// seconds, or at the first key or mouse press, which it swallows.
class CSplashWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShowMilliseconds = 5000;
    // Screens of fewer bits per pixel get the plain picture.
    static constexpr int kRichColorDepth = 16;
    static constexpr int kRichBitmap = 132;
    static constexpr int kPlainBitmap = 134;
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 300;

    static constexpr int kProductTextNumber = text_number::kProductLine;
    static constexpr int kModelTextNumber = 10001002;
    static constexpr int kVersionTextNumber = text_number::kVersion;
    static constexpr int kReleaseTextNumber = 10001004;
    static constexpr int kFooter1TextNumber = 10001005;
    static constexpr int kFooter3TextNumber = 10001007;

    // Whether the next ShowSplashScreen shows anything.
    static void EnableSplashScreen(bool enable);
    // Shows the splash over the parent when it is enabled and none is up yet; null otherwise.
    static CSplashWnd* ShowSplashScreen(QWidget* parent, int colorDepth);

    CSplashWnd(QWidget* parent, int colorDepth);
    ~CSplashWnd() override;

    int BitmapId() const { return bitmapId_; }

    // A line of text that stands on its point with the bottom of its character cell: the
    // product line and the version, release and footer lines of a picture of the height.
    struct BottomAlignedLine {
        QFont font;
        QPoint bottomLeft;
        QString text;
        // The character cell the line takes, as wide as its text.
        QRectF Box() const;
    };
    static std::vector<BottomAlignedLine> BottomAlignedLines(int height);
    // The picture under the texts, drawn here rather than loaded.
    static QPixmap DrawBitmap(int bitmapId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // Watches the whole application while the splash is up: a key or button press anywhere
    // closes it and goes no further.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HideSplashScreen();

    int bitmapId_;
    QPixmap bitmap_;
    int timerId_ = 0;
};
