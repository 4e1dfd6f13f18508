#include "app/SplashWnd.h"

#include <QApplication>
#include <QFont>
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

namespace {

constexpr int kTextLeft = 40;
constexpr int kProductFontPixels = 20;
constexpr int kModelFontPixels = 15;
constexpr int kVersionFontPixels = 14;
constexpr int kFooterFontPixels = 14;
constexpr int kProductBaselineAboveMiddle = 13;
constexpr int kModelTopAboveMiddle = 9;
constexpr int kModelRightMargin = 26;
constexpr int kVersionBaselineAboveBottom = 50;
constexpr int kFooter1BaselineAboveBottom = 36;
constexpr int kFooter3BaselineAboveBottom = 15;
constexpr int kIconSize = 96;
constexpr int kIconMargin = 24;

QFont SplashFont(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setWeight(QFont::Medium);
    return font;
}

QString UiText(int number) {
    return CLanguage::Instance().GetUiText(number);
}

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
    if (parent != nullptr && parent->findChild<CSplashWnd*>() != nullptr) {
        return nullptr;
    }
    auto* splash = new CSplashWnd(parent, colorDepth);
    splash->show();
    splash->repaint();
    return splash;
}

CSplashWnd::CSplashWnd(QWidget* parent, int colorDepth)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      bitmapId_(colorDepth >= kRichColorDepth ? kRichBitmap : kPlainBitmap),
      bitmap_(DrawBitmap(bitmapId_)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setFixedSize(bitmap_.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        move(screen->availableGeometry().center() - rect().center());
    }
    timerId_ = startTimer(kShowMilliseconds);
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() {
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

void CSplashWnd::paintEvent(QPaintEvent* /*event*/) {
    // Everything goes onto a copy of the picture first, so the window changes in one step.
    QPixmap canvas = bitmap_;
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::white);
        const int height = canvas.height();
        const int middle = height / 2;

        painter.setFont(SplashFont(kProductFontPixels));
        painter.drawText(kTextLeft, middle - kProductBaselineAboveMiddle,
                         Cp932::ToUnicode(CAboutDlg::WithProductName(kProductTextNumber)));

        painter.setFont(SplashFont(kModelFontPixels));
        const QRect area(0, 0, canvas.width() - kModelRightMargin - kTextLeft, height);
        const QRect model =
            painter.boundingRect(area, Qt::TextWordWrap | Qt::AlignTop, UiText(kModelTextNumber));
        painter.drawText(model.translated(kTextLeft, middle - kModelTopAboveMiddle),
                         Qt::TextWordWrap | Qt::AlignTop, UiText(kModelTextNumber));

        painter.setFont(SplashFont(kVersionFontPixels));
        painter.drawText(kTextLeft, height - kVersionBaselineAboveBottom,
                         VersionText(kVersionTextNumber));
        painter.drawText(kTextLeft, height - kVersionBaselineAboveBottom,
                         VersionText(kReleaseTextNumber));
        painter.drawText(kTextLeft, height - kFooter1BaselineAboveBottom, UiText(kFooter1TextNumber));

        painter.setFont(SplashFont(kFooterFontPixels));
        painter.drawText(kTextLeft, height - kFooter3BaselineAboveBottom, UiText(kFooter3TextNumber));
    }
    QPainter window(this);
    window.drawPixmap(0, 0, canvas);
}

QPixmap CSplashWnd::DrawBitmap(int bitmapId) {
    QPixmap pixmap(kWidth, kHeight);
    QPainter painter(&pixmap);
    const QColor deep(0x0B, 0x2A, 0x5B);
    const QColor light(0x2E, 0x6F, 0xB8);
    if (bitmapId == kRichBitmap) {
        QLinearGradient sky(QPointF(0, 0), QPointF(kWidth, kHeight));
        sky.setColorAt(0, light);
        sky.setColorAt(1, deep);
        painter.fillRect(pixmap.rect(), sky);
        painter.setRenderHint(QPainter::Antialiasing);
        // Faint rings spreading from the top right, like a signal.
        painter.setBrush(Qt::NoBrush);
        for (int ring = 1; ring <= 6; ++ring) {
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
