/*
 * Paints a form of seven picture buttons itself and turns mouse clicks and key presses on them
 * into commands posted to the main window. A button exists twice: as a row of kButtons, which
 * gives its painted place and hit area, and as a zero-size push button that takes the keyboard
 * focus; the row index ties the two together. Mouse events set hovered_ and pressed_, focus events
 * set focused_, and changes of hovered_ and focused_ queue repaints that paintEvent serves. The
 * constructor makes the controls and pixmaps; OnInitialUpdate relies on them, fills in the texts
 * and then fits the frame.
 */
#include "app/MenuLaunchView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "app/MenuLaunchFrame.h"
#include "app/QPXApp.h"
#include "core/Common.h"
#include "core/Language.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"

namespace {

// The two states double as indexes into backgrounds_ and the inner arrays of icons_, so they must
// stay 0 and 1.
constexpr int kNormal = 0;
constexpr int kHovered = 1;
constexpr int kIconLeft = 12;
constexpr int kIconTop = 7;
constexpr int kTitleLeft = 74;
constexpr int kTitleTop = 25;
constexpr int kTitleBottom = 54;
constexpr int kTitlePixels = 18;
constexpr int kHeadingPixels = 12;
constexpr QRect kHeadingArea(15, 15, 535, 35);
constexpr int kHeadingTextWidth = 600 - 15;
constexpr int kHeadingTextHeight = 200 - 15;
const QColor kHeadingBackground(240, 240, 240);
const QColor kFocusFrame(60, 127, 177);
constexpr int kFocusPenWidth = 2;
// The right column ends at 283 + 268 = 551, so this width holds both columns with 14 pixels to
// spare.
constexpr int kFormWidth = 565;
// The lowest picture button ends at 269 + 68 = 337; the row of real controls must start below
// that, or it would cover the painted button.
constexpr int kButtonsBottom = 345;
constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 15;

// A size in pixels, not points, keeps the text in step with the fixed pixel positions it is drawn
// at.
QFont BoldArial(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

}  // namespace

// The position of a row is the button's identity: it also selects the push button's ID, the colour
// and the pictogram in DrawIcon, so a reordering here must be repeated there. Rows lie 72 pixels
// apart and are 68 high, which leaves a gap of 4 between buttons.
const std::array<CMenuLaunchView::Button, CMenuLaunchView::kButtonCount> CMenuLaunchView::kButtons{{
    {cmd::kZoneInformation, 10027012, 10151101, 10, 53},
    {cmd::kOptionalFeatures, 10027002, 10151102, 10, 125},
    {cmd::kKeyAssignment, 10027001, 10151103, 10, 197},
    {cmd::kNxdn, 10027023, 10151104, 10, 269},
    {cmd::kEncryption, 10027037, 10151105, 283, 53},
    {cmd::kProgramRead, 10014005, 10151106, 283, 125},
    {cmd::kProgramWrite, 10017012, 10151107, 283, 197},
}};

CMenuLaunchView::CMenuLaunchView() {
    // Without tracking, move events come only while a mouse button is held down, and the heading
    // would not follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    for (int index = 0; index < kButtonCount; ++index) {
        auto* button = new QPushButton(this);
        // No size of their own: they only take the keyboard focus and Enter or Space.
        button->setFixedSize(0, 0);
        // Tab reaches these buttons in the order they are created: down the left column, then down
        // the right one.
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        // Consecutive IDs let OnCommand and eventFilter get the index back by subtraction: 2307 -
        // 2305 = 2, the key assignment row.
        AddControl(kFirstPushButton + index, button);
    }
    auto* startup = new QCheckBox(this);
    auto* close = new QPushButton(this);
    auto* help = new QPushButton(this);
    AddControl(kStartupCheck, startup);
    AddControl(kCloseButton, close);
    AddControl(kHelpButton, help);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(startup);
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    // This empty space stands in for the painted area, which the layout knows nothing about.
    layout->addSpacing(kButtonsBottom);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // The picture buttons are painted, not laid out: the form keeps their width.
    layout->addStrut(kFormWidth);

    // The pixmaps are drawn once here and only copied when painting. One background per state
    // serves all the buttons, while each button has its own pair of icons.
    for (const int state : {kNormal, kHovered}) {
        backgrounds_[static_cast<std::size_t>(state)] = DrawBackground(state == kHovered);
        for (int index = 0; index < kButtonCount; ++index) {
            icons_[static_cast<std::size_t>(index)][static_cast<std::size_t>(state)] =
                DrawIcon(index, state == kHovered);
        }
    }
}

// The order matters: fonts and texts decide how much room the lower row needs, so they are set
// before adjustSize, and the frame is fitted last.
void CMenuLaunchView::OnInitialUpdate() {
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kTitleTextNumber));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    SetItemText(kStartupCheck, language.GetText(kStartupTextNumber));
    GetItem<QCheckBox>(kStartupCheck)->setChecked(CQPXApp::Instance().MenuLaunchStartup());
    adjustSize();
    // With its texts and fonts in place the form has its final size; the frame follows it.
    if (auto* frame = qobject_cast<CMenuLaunchFrame*>(Frame()); frame != nullptr) {
        // FitToView fixes the frame at the size it finds, so a later change to the texts or fonts
        // needs another call. In a frame of another class the cast gives null and only the form
        // itself is resized.
        frame->FitToView();
    }
}

// The view claims no command, whatever its number; its own controls are served by OnCommand.
bool CMenuLaunchView::OnCmdMsg(int /*command*/) {
    return false;
}

bool CMenuLaunchView::OnUpdateCmdUI(CCmdUI& /*state*/) {
    return false;
}

// ---- Buttons

int CMenuLaunchView::HitTest(QPoint point) {
    // Both edges are inclusive. The first button takes x from 10 to 278 and y from 53 to 119, so
    // (278, 119) is a hit and (278, 120) is not. The areas do not overlap, the next ones starting
    // at x 283 and y 125, so the order of the search does not affect the result.
    for (int index = 0; index < kButtonCount; ++index) {
        const Button& button = kButtons[static_cast<std::size_t>(index)];
        if (point.x() >= button.x && point.x() <= button.x + kButtonWidth &&
            point.y() >= button.y && point.y() <= button.y + kHitHeight) {
            return index;
        }
    }
    return kNone;
}

QRect CMenuLaunchView::ButtonRect(int index) {
    const Button& button = kButtons[static_cast<std::size_t>(index)];
    return QRect(button.x, button.y, kButtonWidth, kButtonHeight);
}

QRect CMenuLaunchView::FocusFrameRect(int index) {
    const Button& button = kButtons[static_cast<std::size_t>(index)];
    // QRect includes both corner points, so the first button gives (11, 54) to (278, 121), the
    // same size as the button but moved by one pixel right and down.
    return QRect(QPoint(button.x + 1, button.y + 1),
                 QPoint(button.x + kButtonWidth, button.y + kButtonHeight));
}

// The pen is centred on the line and its smoothed edge reaches one pixel further, so the frame
// covers its pen's width around the line.
QRect CMenuLaunchView::FocusFrameArea(int index) {
    // For the first button this is (9, 52) to (280, 123). Repainting just the button's own
    // rectangle would leave traces of the old frame outside it.
    return FocusFrameRect(index)
        .adjusted(-kFocusPenWidth, -kFocusPenWidth, kFocusPenWidth, kFocusPenWidth)
        .united(ButtonRect(index));
}

QRect CMenuLaunchView::HeadingRect() {
    return kHeadingArea;
}

// The text is worked out from hovered_ on each call and not stored: with no button hovered it is
// number 10151100, with index 4 it is 10151105.
QString CMenuLaunchView::HeadingText() const {
    const int text = hovered_ == kNone
                         ? kGeneralHeadingTextNumber
                         : kButtons[static_cast<std::size_t>(hovered_)].descriptionText;
    return CLanguage::Instance().GetUiText(text);
}

// The index is used unchecked, so callers must rule out kNone first. Without a main window the
// click has no effect.
void CMenuLaunchView::PostButtonCommand(int index) const {
    if (CMainFrame* frame = CQPXApp::Instance().MainFrame(); frame != nullptr) {
        frame->PostCommand(kButtons[static_cast<std::size_t>(index)].command);
    }
}

void CMenuLaunchView::SetHovered(int index) {
    // Mouse moves call this for every new position; leaving early avoids a repaint while the
    // pointer stays on one button.
    if (index == hovered_) {
        return;
    }
    // Only the two buttons that change and the heading are painted again.
    if (hovered_ != kNone) {
        update(ButtonRect(hovered_));
    }
    if (index != kNone) {
        update(ButtonRect(index));
    }
    // update() only queues the repaint, so paintEvent runs after hovered_ has its new value,
    // although the value is set last.
    update(HeadingRect());
    hovered_ = index;
}

void CMenuLaunchView::SetFocused(int index) {
    // When Tab moves the focus between two buttons, the focus-out event brings kNone first and the
    // focus-in event then brings the new index. The old area is queued before focused_ is
    // overwritten, since its place is lost afterwards.
    if (focused_ != kNone) {
        update(FocusFrameArea(focused_));
    }
    focused_ = index;
    if (focused_ != kNone) {
        update(FocusFrameArea(focused_));
    }
}

bool CMenuLaunchView::OnCommand(int id, int notification) {
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    // IDs 2305 to 2311 belong to the hidden push buttons, so Enter or Space on them ends in the
    // same PostButtonCommand as a mouse click.
    if (id >= kFirstPushButton && id < kFirstPushButton + kButtonCount) {
        PostButtonCommand(id - kFirstPushButton);
        return true;
    }
    switch (id) {
        case kStartupCheck:
            // The choice is handed over at each click, not when the screen closes.
            CQPXApp::Instance().SetMenuLaunchStartup(
                GetItem<QCheckBox>(kStartupCheck)->isChecked());
            return true;
        case kCloseButton:
            CloseFrame();
            return true;
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

bool CMenuLaunchView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const int id = GetControlId(qobject_cast<QWidget*>(watched));
        if (id >= kFirstPushButton && id < kFirstPushButton + kButtonCount) {
            SetFocused(event->type() == QEvent::FocusIn ? id - kFirstPushButton : kNone);
        }
    }
    // The focus event is only observed: the base class still decides whether it goes on to the
    // push button.
    return FormView::eventFilter(watched, event);
}

// ---- Mouse and keys

void CMenuLaunchView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press outside the buttons stores kNone, so a release over a button afterwards does
        // nothing.
        pressed_ = HitTest(event->position().toPoint());
    }
    FormView::mousePressEvent(event);
}

void CMenuLaunchView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int hit = HitTest(event->position().toPoint());
        // A click counts only when press and release hit the same button, so dragging off it
        // cancels. The test for kNone is needed because two misses are equal too, and -1 would
        // then index the table.
        if (hit != kNone && hit == pressed_) {
            PostButtonCommand(hit);
        }
        pressed_ = kNone;
    }
    FormView::mouseReleaseEvent(event);
}

void CMenuLaunchView::mouseMoveEvent(QMouseEvent* event) {
    SetHovered(HitTest(event->position().toPoint()));
    FormView::mouseMoveEvent(event);
}

void CMenuLaunchView::leaveEvent(QEvent* event) {
    // No move event follows once the pointer has left the form, so the highlight and heading must
    // be reset here.
    SetHovered(kNone);
    FormView::leaveEvent(event);
}

void CMenuLaunchView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        // Accepting the event keeps F1 from travelling on to the parent widgets.
        event->accept();
        return;
    }
    FormView::keyPressEvent(event);
}

// ---- Painting

void CMenuLaunchView::paintEvent(QPaintEvent* /*event*/) {
    // Everything is drawn on each call; Qt clips the output to the queued areas, which is what
    // limits the work after a hover or focus change.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < kButtonCount; ++index) {
        PaintButton(painter, index);
    }
    painter.fillRect(kHeadingArea, kHeadingBackground);
    painter.setFont(BoldArial(kHeadingPixels));
    painter.setPen(Qt::black);
    painter.drawText(QRect(kHeadingArea.topLeft(), QSize(kHeadingTextWidth, kHeadingTextHeight)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, HeadingText());
    // The frame comes last because its line runs over the edge of the button and would otherwise
    // be painted over.
    if (focused_ != kNone) {
        painter.setPen(QPen(kFocusFrame, kFocusPenWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(FocusFrameRect(focused_));
    }
}

void CMenuLaunchView::PaintButton(QPainter& painter, int index) const {
    const Button& button = kButtons[static_cast<std::size_t>(index)];
    const std::size_t state = index == hovered_ ? kHovered : kNormal;
    painter.drawPixmap(button.x, button.y, backgrounds_[state]);
    // The icon sits centred in height: 7 above, 54 for the icon and 7 below make 68.
    painter.drawPixmap(button.x + kIconLeft, button.y + kIconTop,
                       icons_[static_cast<std::size_t>(index)][state]);
    painter.setFont(BoldArial(kTitlePixels));
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(button.x + kTitleLeft, button.y + kTitleTop),
                           QPoint(button.x + kButtonWidth, button.y + kTitleBottom)),
                     Qt::AlignLeft | Qt::AlignTop,
                     CLanguage::Instance().GetUiText(button.titleText));
}

QPixmap CMenuLaunchView::DrawBackground(bool hovered) {
    QPixmap pixmap(kButtonWidth, kButtonHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(QPointF(0, 0), QPointF(0, kButtonHeight));
    face.setColorAt(0, hovered ? QColor(0xE4, 0xF1, 0xFB) : QColor(0xFB, 0xFB, 0xFB));
    face.setColorAt(1, hovered ? QColor(0xB8, 0xD8, 0xF2) : QColor(0xDD, 0xDD, 0xDD));
    painter.setBrush(face);
    painter.setPen(QPen(hovered ? QColor(0x3C, 0x7F, 0xB1) : QColor(0x9A, 0x9A, 0x9A), 1));
    // The half-pixel offset puts the one-pixel outline on whole pixels, and the size less one
    // keeps it inside the pixmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kButtonWidth - 1, kButtonHeight - 1), 8, 8);
    return pixmap;
}

QPixmap CMenuLaunchView::DrawIcon(int index, bool hovered) {
    // One colour per button; the pictograms are simple shapes that hint at the command.
    static constexpr std::array<QRgb, kButtonCount> kColours{0x2E7D32, 0x6A1B9A, 0xEF6C00, 0x1565C0,
                                                             0xC62828, 0x00838F, 0x4E342E};
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The table holds no alpha values; fromRgb ignores alpha and makes the colour opaque.
    QColor colour = QColor::fromRgb(kColours[static_cast<std::size_t>(index)]);
    if (hovered) {
        colour = colour.lighter(125);
    }
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(2, 2, kIconSize - 4, kIconSize - 4), 10, 10);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (index) {
        case 0:  // a list of channels
            for (int row = 0; row < 3; ++row) {
                // The rows fall at y 16, 27 and 38, centred on the middle of the 54-pixel icon.
                painter.drawLine(14, 16 + row * 11, 40, 16 + row * 11);
            }
            break;
        case 1: {  // a gear: a ring with eight teeth round a hub
            constexpr int kTeeth = 8;
            constexpr qreal kCentre = 27;
            painter.drawEllipse(QPointF(kCentre, kCentre), 10, 10);
            painter.drawEllipse(QPointF(kCentre, kCentre), 4, 4);
            painter.save();
            painter.translate(kCentre, kCentre);
            for (int tooth = 0; tooth < kTeeth; ++tooth) {
                // Each tooth is the same upright stroke from radius 11 to 16; turning the painter
                // by 45 degrees places the next one.
                painter.drawLine(QPointF(0, -11), QPointF(0, -16));
                painter.rotate(360.0 / kTeeth);
            }
            painter.restore();
            break;
        }
        case 2:  // a key
            painter.drawEllipse(QPointF(18, 27), 7, 7);
            painter.drawLine(25, 27, 42, 27);
            painter.drawLine(37, 27, 37, 34);
            break;
        case 3:  // digital waves
            painter.drawPolyline(QPolygonF{QPointF(10, 34), QPointF(18, 20), QPointF(26, 34),
                                           QPointF(34, 20), QPointF(42, 34)});
            break;
        case 4:  // a padlock
            painter.drawRect(QRectF(16, 26, 22, 16));
            // Arc angles count in sixteenths of a degree, so 180 * 16 draws the upper half of the
            // ellipse.
            painter.drawArc(QRectF(19, 12, 16, 22), 0, 180 * 16);
            break;
        case 5:  // an arrow from the radio
        case 6:  // an arrow to the radio
        {
            // Both arrows point right; only the box changes sides, at x 10 before the arrow for
            // case 5 and at x 32 after it for case 6.
            const bool toRadio = index == 6;
            painter.drawRect(QRectF(toRadio ? 32 : 10, 14, 12, 26));
            const qreal from = toRadio ? 10 : 26;
            const qreal to = toRadio ? 28 : 44;
            painter.drawLine(QPointF(from, 27), QPointF(to, 27));
            painter.drawLine(QPointF(to, 27), QPointF(to - 6, 21));
            painter.drawLine(QPointF(to, 27), QPointF(to - 6, 33));
            break;
        }
        default:
            break;
    }
    return pixmap;
}
