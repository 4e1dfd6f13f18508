/*
 * Puts up a start-up window with a drawn picture and product, version and footer texts, and takes
 * it down again. ShowSplashScreen checks the application's flag and creates the window; the
 * constructor picks and draws the picture, starts the timer and installs an application-wide event
 * filter. The timer and the filter both end in HideSplashScreen, which undoes them and closes the
 * window, and closing deletes it. Each paint lays the texts afresh over a copy of the stored
 * picture.
 */
#include "app/SplashWnd.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QTimerEvent>

#include "app/AboutDlg.h"
#include "app/QPXApp.h"
#include "core/Language.h"
#include "platform/Cp932.h"
#include "ui/FontTypeface.h"

namespace {

constexpr int kTextLeft = 40;
constexpr int kProductFontPixels = 20;
constexpr int kModelFontPixels = 15;
constexpr int kVersionFontPixels = 14;
constexpr int kFooterFontPixels = 14;
// These offsets are subtracted from half the picture's height or from its full height. At 300
// pixels the product line ends at 150 - 13 = 137 and the model text starts at 150 - 9 = 141.
constexpr int kProductBottomAboveMiddle = 13;
constexpr int kModelTopAboveMiddle = 9;
constexpr int kModelRightMargin = 26;
constexpr int kVersionBottomAboveBottom = 50;
constexpr int kFooter1BottomAboveBottom = 36;
constexpr int kFooter3BottomAboveBottom = 15;
constexpr int kIconSize = 96;
constexpr int kIconMargin = 24;

// The splash's fonts are asked for by their character cell height.
QFont SplashFont(int cellPixels) {
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Medium);
    return util::CFontTypeface::WithCellHeight(font, cellPixels);
}

QString UiText(int number) {
    return CLanguage::Instance().GetUiText(number);
}

// Version texts pass through the Cp932 conversion before they are drawn; UI texts are used as they
// come.
QString VersionText(int number) {
    return Cp932::ToUnicode(CLanguage::Instance().GetVersionText(number));
}

}  // namespace

void CSplashWnd::EnableSplashScreen(bool enable) {
    CQPXApp::Instance().SetShowSplash(enable);
}

CSplashWnd* CSplashWnd::ShowSplashScreen(QWidget* parent, int colorDepth) {
    if (!CQPXApp::Instance().ShowSplash()) {
        return nullptr;
    }
    // A splash that is closed but not yet deleted is still found here. Without a parent there is
    // no such check.
    if (parent != nullptr && parent->findChild<CSplashWnd*>() != nullptr) {
        return nullptr;
    }
    // The caller must not delete the result: the window deletes itself on closing, so the pointer
    // is good only until then.
    auto* splash = new CSplashWnd(parent, colorDepth);
    splash->show();
    splash->repaint();
    return splash;
}

// bitmapId_ must stay declared before bitmap_, because the picture is drawn from the id during
// initialisation.
CSplashWnd::CSplashWnd(QWidget* parent, int colorDepth)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      bitmapId_(colorDepth >= kRichColorDepth ? kRichBitmap : kPlainBitmap),
      bitmap_(DrawBitmap(bitmapId_)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // This holds because paintEvent covers the whole window, whose size is fixed to the picture's.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setFixedSize(bitmap_.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        // On a free area of 1920 x 1080 at the origin the centres are (959, 539) and (239, 149),
        // so the window goes to (720, 390).
        move(screen->availableGeometry().center() - rect().center());
    }
    timerId_ = startTimer(kShowMilliseconds);
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() {
    // The application object may be gone before a splash that outlives it.
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void CSplashWnd::HideSplashScreen() {
    qApp->removeEventFilter(this);
    if (timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
    }
    QWidget* mainWindow = parentWidget();
    // Qt deletes the closed window later, from the event loop, so the timer or filter handler that
    // called this can still return through the object.
    close();
    if (mainWindow != nullptr) {
        mainWindow->update();
    }
}

void CSplashWnd::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timerId_) {
        HideSplashScreen();
    }
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            HideSplashScreen();
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

std::vector<CSplashWnd::BottomAlignedLine> CSplashWnd::BottomAlignedLines(int height) {
    const QFont product = SplashFont(kProductFontPixels);
    const QFont version = SplashFont(kVersionFontPixels);
    const QFont footer = SplashFont(kFooterFontPixels);
    return {
        {product, QPoint(kTextLeft, height / 2 - kProductBottomAboveMiddle),
         Cp932::ToUnicode(CAboutDlg::WithProductName(kProductTextNumber))},
        {version, QPoint(kTextLeft, height - kVersionBottomAboveBottom),
         VersionText(kVersionTextNumber)},
        {version, QPoint(kTextLeft, height - kVersionBottomAboveBottom),
         VersionText(kReleaseTextNumber)},
        {version, QPoint(kTextLeft, height - kFooter1BottomAboveBottom),
         UiText(kFooter1TextNumber)},
        {footer, QPoint(kTextLeft, height - kFooter3BottomAboveBottom), UiText(kFooter3TextNumber)},
    };
}

QRectF CSplashWnd::BottomAlignedLine::Box() const {
    const QFontMetricsF metrics(font);
    // Going up by the cell height turns the bottom point into a top edge: a 14-pixel cell standing
    // on 264 starts at 250.
    return {QPointF(bottomLeft.x(), bottomLeft.y() - metrics.height()),
            QSizeF(metrics.horizontalAdvance(text), metrics.height())};
}

void CSplashWnd::paintEvent(QPaintEvent* /*event*/) {
    // Everything goes onto a copy of the picture first, so the window changes in one step.
    QPixmap canvas = bitmap_;
    {
        // The inner block ends this painter before the canvas is drawn to the window. Painting
        // detaches the canvas from bitmap_, which stays without texts.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::white);
        const int height = canvas.height();

        // The lines stand on their points with the bottom of their character cell, not with
        // their baseline, so that lines one cell apart do not run into each other.
        for (const BottomAlignedLine& line : BottomAlignedLines(height)) {
            painter.setFont(line.font);
            const QRectF box = line.Box();
            // drawText takes a baseline point, so the ascent is added to the top of the cell.
            painter.drawText(QPointF(box.left(), box.top() + QFontMetricsF(line.font).ascent()),
                             line.text);
        }

        painter.setFont(SplashFont(kModelFontPixels));
        // The wrap width is 480 - 26 - 40 = 414; moved right by 40, the text ends at 454 at most,
        // leaving the right margin.
        const QRect area(0, 0, canvas.width() - kModelRightMargin - kTextLeft, height);
        const QRect model =
            painter.boundingRect(area, Qt::TextWordWrap | Qt::AlignTop, UiText(kModelTextNumber));
        painter.drawText(model.translated(kTextLeft, height / 2 - kModelTopAboveMiddle),
                         Qt::TextWordWrap | Qt::AlignTop, UiText(kModelTextNumber));
    }
    QPainter window(this);
    window.drawPixmap(0, 0, canvas);
}

QPixmap CSplashWnd::DrawBitmap(int bitmapId) {
    QPixmap pixmap(kWidth, kHeight);
    QPainter painter(&pixmap);
    const QColor deep(0x0B, 0x2A, 0x5B);
    const QColor light(0x2E, 0x6F, 0xB8);
    // An id other than kRichBitmap gets the plain fill.
    if (bitmapId == kRichBitmap) {
        QLinearGradient sky(QPointF(0, 0), QPointF(kWidth, kHeight));
        sky.setColorAt(0, light);
        sky.setColorAt(1, deep);
        painter.fillRect(pixmap.rect(), sky);
        painter.setRenderHint(QPainter::Antialiasing);
        // Faint rings spreading from the top right, like a signal.
        painter.setBrush(Qt::NoBrush);
        for (int ring = 1; ring <= 6; ++ring) {
            // The alpha falls from 44 at the first ring to 24 at the sixth, while the radius grows
            // from 55 to 330.
            painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0x30 - ring * 4), 2));
            const int radius = ring * 55;
            painter.drawEllipse(QPoint(kWidth - 70, 60), radius, radius);
        }
    } else {
        painter.fillRect(pixmap.rect(), deep);
    }
    painter.drawPixmap(kWidth - kIconSize - kIconMargin, kIconMargin,
                       CAboutDlg::ProgramIcon(kIconSize));
    // A band along the bottom for the footer lines.
    painter.fillRect(QRect(0, kHeight - 72, kWidth, 2), QColor(0xFF, 0xFF, 0xFF, 0x60));
    return pixmap;
}
