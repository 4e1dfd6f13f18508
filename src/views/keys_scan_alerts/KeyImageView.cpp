/*
 * Paints a radio picture in code and shows it in a label, with one key marked in orange.
 * OnInitialUpdate reads the keypad flag and the radio type, draws, fixes the sizes and places the
 * frame next to the key screen. After that CKeyView drives it through SetHighlight and SetKey,
 * which change key_ and call DrawPicture; that repaints the whole image from variant_, keypad_ and
 * key_. The mark tables serve both for drawing the plain keys and for placing the mark, so the two
 * stay aligned.
 */
#include "views/keys_scan_alerts/KeyImageView.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "core/Language.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/ScreenHost.h"
#include "views/keys_scan_alerts/KeyView.h"

namespace {

constexpr std::size_t kKeypadByte = 1;
// The character '0', byte value 48, means fitted; a byte of numeric zero does not count.
constexpr std::uint8_t kKeypadFitted = '0';
constexpr int kMobileRadio = 2;
// The frame keeps this much room to the main window's right edge.
constexpr int kRightRoom = 20;
// The view is the picture with a 3-pixel border; the control the picture with 2.
constexpr int kViewBorder = 6;
// Both borders count the two sides together. For the portable picture of 240 x 370 the control is
// 244 x 374 and the view 246 x 376; with the control at offset 1, one pixel stays free on each
// side.
constexpr int kControlBorder = 4;
constexpr int kPictureOffset = 1;
constexpr int kKeyCount = 24;

// The variants of the picture.
constexpr int kServedVariant = 1;
constexpr int kMobileVariant = 3;

// A key's mark: where it lies on the picture and its size.
struct KeyMark {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// Mark sizes by kind of key.
constexpr int kFrontKeyWidth = 24;
constexpr int kFrontKeyHeight = 14;
// DrawFront and DrawSide tell the keys apart by mark width alone, so this must stay different from
// kFrontKeyWidth.
constexpr int kSideKeyWidth = 14;
constexpr int kSideKeyHeight = 22;
constexpr int kSmallKeyWidth = 18;
constexpr int kSmallKeyHeight = 13;
constexpr int kWideKeyWidth = 22;
constexpr int kWideKeyHeight = 20;

using MarkTable = std::array<std::optional<KeyMark>, kKeyCount>;

constexpr KeyMark Front(int x, int y) { return {x, y, kFrontKeyWidth, kFrontKeyHeight}; }
constexpr KeyMark Side(int x, int y) { return {x, y, kSideKeyWidth, kSideKeyHeight}; }
constexpr KeyMark Small(int x, int y) { return {x, y, kSmallKeyWidth, kSmallKeyHeight}; }
constexpr KeyMark Wide(int x, int y) { return {x, y, kWideKeyWidth, kWideKeyHeight}; }

// The served model's keys: the four front keys, and the two side keys on the second picture.
constexpr MarkTable kServedMarks{{std::nullopt, Front(121, 198), Front(91, 198), Front(148, 198),
                                  Front(63, 198), std::nullopt, std::nullopt, std::nullopt,
                                  std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                  std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                  std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                  Side(119, 197), Side(119, 223), std::nullopt, std::nullopt}};
// The mobile radio's front panel: keys in a row, the keypad to the right.
constexpr MarkTable kMobileMarks{{std::nullopt,    Wide(53, 21),     Wide(53, 46),
                                  Wide(69, 69),    Wide(93, 69),     Wide(117, 69),
                                  Wide(145, 69),   Wide(169, 69),    Wide(193, 69),
                                  Wide(219, 21),   Wide(219, 46),    Small(217, 22),
                                  Small(237, 22),  Small(257, 22),   Small(217, 37),
                                  Small(237, 37),  Small(257, 37),   Small(217, 52),
                                  Small(237, 52),  Small(257, 52),   Small(217, 67),
                                  Small(237, 67),  Small(257, 67),   std::nullopt}};

struct PictureSize {
    int width;
    int height;
};
constexpr PictureSize kPortableSize{240, 370};
constexpr PictureSize kMobileSize{327, 102};
constexpr PictureSize kMobileKeypadSize{300, 105};

const QColor kBodyColor(64, 64, 72);
const QColor kPanelColor(110, 110, 120);
const QColor kDisplayColor(150, 190, 160);
const QColor kKeyColor(200, 200, 205);
const QColor kMarkColor(255, 140, 0);

QRectF KeyRect(const KeyMark& mark) {
    return QRectF(mark.x, mark.y, mark.width, mark.height);
}

// Front view of the portable radio, the four programmable keys under its display.
void DrawFront(QPainter& painter) {
    painter.setBrush(kBodyColor);
    painter.drawRect(150, 8, 10, 40);  // antenna
    painter.drawRoundedRect(QRectF(50, 40, 140, 320), 18, 18);
    painter.setBrush(kDisplayColor);
    painter.drawRect(QRectF(68, 90, 104, 84));
    painter.setBrush(kPanelColor);
    for (int line = 0; line < 6; ++line) {
        painter.drawRect(QRectF(72, 240 + line * 16, 96, 6));  // speaker grille
    }
    painter.setBrush(kKeyColor);
    for (const auto& mark : kServedMarks) {
        // The table also holds the side keys, which belong to the other picture. Width 24 lets
        // keys 1 to 4 through and drops keys 20 and 21, which are 14 wide.
        if (mark && mark->width == kFrontKeyWidth) {
            painter.drawRoundedRect(KeyRect(*mark), 3, 3);
        }
    }
}

// Side view of the portable radio with its two side keys.
void DrawSide(QPainter& painter) {
    painter.setBrush(kBodyColor);
    painter.drawRect(112, 8, 10, 40);
    painter.drawRoundedRect(QRectF(96, 40, 56, 320), 12, 12);
    painter.setBrush(kKeyColor);
    for (const auto& mark : kServedMarks) {
        if (mark && mark->width == kSideKeyWidth) {
            painter.drawRoundedRect(KeyRect(*mark), 3, 3);
        }
    }
}

// The mobile radio's front panel, with or without the keypad.
void DrawMobile(QPainter& painter, const PictureSize& size) {
    painter.setBrush(kBodyColor);
    painter.drawRoundedRect(QRectF(4, 4, size.width - 8, size.height - 8), 10, 10);
    painter.setBrush(kDisplayColor);
    painter.drawRect(QRectF(80, 18, 120, 40));
    painter.setBrush(kKeyColor);
    for (const auto& mark : kMobileMarks) {
        if (mark && mark->x + mark->width < size.width) {
            painter.drawRoundedRect(KeyRect(*mark), 3, 3);
        }
    }
}

}  // namespace

CKeyImageView::CKeyImageView() {
    pictureControl_ = new QLabel(this);
    pictureControl_->setFrameStyle(QFrame::Box | QFrame::Plain);
    pictureControl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(kPictureControl, pictureControl_);
}

bool CKeyImageView::IsKeypadFlagSet() {
    const std::span<const std::uint8_t> keys = CMemory::Instance().Sections().KeyBlock;
    // The size test comes first, so a block of fewer than two bytes gives no keypad instead of a
    // read past its end.
    return keys.size() > kKeypadByte && keys[kKeypadByte] == kKeypadFitted;
}

// Any radio type other than kMobileRadio falls to the portable variant, so variant_ is 1 or 3 once
// this has run.
void CKeyImageView::ChooseVariant() {
    // The mobile radio shows its front panel; the portable radio its front and its side.
    variant_ = CRadioModel::Instance().GetRadioType() == kMobileRadio ? kMobileVariant
                                                                       : kServedVariant;
}

void CKeyImageView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    keyView_ =
        ScreenHost::Instance() != nullptr ? ScreenHost::Instance()->FindView<CKeyView>() : nullptr;
    // The flag and the variant must be set before DrawPicture, which takes the picture's size from
    // them.
    keypad_ = IsKeypadFlagSet();
    ChooseVariant();
    DrawPicture();
    pictureControl_->move(kPictureOffset, kPictureOffset);
    pictureControl_->setFixedSize(picture_.width() + kControlBorder,
                                  picture_.height() + kControlBorder);
    // The sizes are set only here, from the picture just drawn; later redraws just replace the
    // pixmap. Placing the frame comes afterwards because its size follows from the view's.
    setFixedSize(picture_.width() + kViewBorder, picture_.height() + kViewBorder);
    PlaceBesideKeyView();
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->PostCommand(cmd::kKeyAssignment);
    }
}

// Puts the mobile panel under the key screen and the portable picture to its right. Without an own
// frame, an MDI area or an open key screen nothing is moved.
void CKeyImageView::PlaceBesideKeyView() {
    QMdiSubWindow* frame = Frame();
    if (frame == nullptr) {
        return;
    }
    frame->adjustSize();
    QMdiArea* area = frame->mdiArea();
    // keyView_ is a QPointer and turns null when the key screen is destroyed, so this covers a
    // closed screen too.
    QWidget* keyFrame = keyView_ != nullptr ? keyView_->Frame() : nullptr;
    if (area == nullptr || keyFrame == nullptr) {
        return;
    }
    // A maximized key screen counts as an empty rectangle at the corner.
    const QRect keyRect = keyFrame->isMaximized() ? QRect() : keyFrame->geometry();
    QPoint place;
    if (variant_ == kMobileVariant) {
        // Top plus height is used because QRect::bottom() lies one pixel higher: with top 10 and
        // height 400 the picture starts at 410, right under the frame.
        place = QPoint(keyRect.left(), keyRect.top() + keyRect.height());
    } else {
        place = QPoint(keyRect.left() + keyRect.width(), keyRect.top());
        const int right = area->viewport()->width();
        // Pulls the frame left when it would run into the room at the edge. With a viewport of
        // 800, a key frame ending at 600 and a picture frame 260 wide, the limit is 800 - 20 - 260
        // = 520, so the picture overlaps the key screen.
        place.setX(std::min(place.x(), right - kRightRoom - frame->width()));
    }
    frame->move(place);
}

void CKeyImageView::SetHighlight(CKeyView* keyView, int key, bool keypad) {
    keyView_ = keyView;
    key_ = key;
    keypad_ = keypad;
    DrawPicture();
}

// Keeps the keypad state from the last SetHighlight or from set-up; the new key may still switch
// the picture.
void CKeyImageView::SetKey(int key) {
    key_ = key;
    DrawPicture();
}

void CKeyImageView::ResetHighlight() {
    // Chooses the empty key that belongs to the picture now drawn: on the side picture key 0 would
    // switch back to the front, while 19 keeps the side.
    key_ = drawnPicture_ == kSidePicture ? kNoKeyOnSecondPicture : kNoKey;
    DrawPicture();
}

void CKeyImageView::DrawPicture() {
    const bool mobile = variant_ == kMobileVariant;
    const PictureSize size = mobile ? (keypad_ ? kMobileKeypadSize : kMobileSize) : kPortableSize;
    // On the portable radio the key number selects the picture: below 19 the front, from 19 on the
    // side. So 19 shows the side without a mark and 20 shows it with the first side key marked.
    drawnPicture_ = mobile ? (keypad_ ? kMobileKeypadPicture : kMobilePicture)
                           : (key_ < kNoKeyOnSecondPicture ? kFrontPicture : kSidePicture);
    picture_ = QImage(size.width, size.height, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    if (mobile) {
        DrawMobile(painter, size);
    } else if (drawnPicture_ == kFrontPicture) {
        DrawFront(painter);
    } else {
        DrawSide(painter);
    }
    // The mark: the portable radio marks the keys below 7 and above 18 (or any with the keypad),
    // the mobile radio those below 11 and above 22.
    const MarkTable& marks = mobile ? kMobileMarks : kServedMarks;
    // Keys 11 to 22 are the small keypad keys in the mobile table and need keypad_: without it key
    // 15 gets no mark, while key 9 does.
    const bool admitted = mobile ? (key_ < 11 || key_ > 22 || keypad_)
                                 : (key_ < 7 || key_ > 18 || keypad_);
    const bool inTable = key_ > 0 && key_ < kKeyCount;
    // The range test stands before the lookup and guards the index. Key 23 passes both tests but
    // has no entry in either table, so it stays unmarked.
    marked_ = admitted && inTable && marks[static_cast<std::size_t>(key_)].has_value();
    if (marked_) {
        const KeyMark& mark = *marks[static_cast<std::size_t>(key_)];
        painter.setBrush(kMarkColor);
        painter.drawRoundedRect(KeyRect(mark), 3, 3);
    }
    // Painting has to be finished before the image is read into the pixmap.
    painter.end();
    pictureControl_->setPixmap(QPixmap::fromImage(picture_));
}

// Only listens: the event still goes on to FormView::event, whatever was done here.
bool CKeyImageView::event(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && ScreenHost::Instance() != nullptr) {
        // A click only takes note of the open key screen.
        keyView_ = ScreenHost::Instance()->FindView<CKeyView>();
    }
    if (event->type() == QEvent::WindowActivate) {
        CCommonWindow::ResetMessageBoxFlag(this);
    }
    return FormView::event(event);
}
