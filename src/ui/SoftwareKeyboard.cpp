/*
 * Draws a table of keys and turns a left click on one into a key press for the focused widget. The
 * table is built once, and painting, hit testing and the window size all read it. A click runs
 * through press, move and release: the press records the held key, the move may cancel its pressed
 * look, and the release decides whether the character is sent. Because the window does not take
 * the focus, the field being typed into is still the focused widget when the key is sent.
 */
#include "ui/SoftwareKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/Language.h"
#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr int kMargin = 10;
constexpr int kKeySize = 30;
constexpr int kRowPitch = 32;
constexpr int kTextHeight = 22;
constexpr int kRightAllowance = 45;
constexpr int kBottomAllowance = 15;
constexpr const char* kSymbolFontFile = "QPX_Symbols_930_626.ttf";

}  // namespace

// Key k stands at row k / 16 and column k % 16. Key 17, for example, has code 0xD1, row 1 and
// column 1, which gives left 40, right 70, top 42 and bottom 72. Neighbours in a row share an
// edge, because the column step equals the key size.
std::array<SoftwareKey, CSoftwareKeyboard::kKeyCount> CSoftwareKeyboard::BuildKeyTable() {
    std::array<SoftwareKey, kKeyCount> keys{};
    for (int k = 0; k < kKeyCount; ++k) {
        SoftwareKey& key = keys[static_cast<std::size_t>(k)];
        const int row = k / kKeysPerRow;
        const int column = k % kKeysPerRow;
        key.code = static_cast<std::uint8_t>(kFirstCode + k);
        key.label = std::string(1, static_cast<char>(key.code));
        key.top = kMargin + kRowPitch * row;
        key.bottom = key.top + kKeySize;
        key.left = kMargin + kKeySize * column;
        key.right = key.left + kKeySize;
        key.fontFile = kSymbolFontFile;
        key.height = kTextHeight;
    }
    return keys;
}

CSoftwareKeyboard::CSoftwareKeyboard(QWidget* parent)
    : QWidget(parent, Qt::Tool), keys_(BuildKeyTable()), drawer_(palette()) {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    int width = 0;
    int height = 0;
    for (const SoftwareKey& key : keys_) {
        width = std::max(width, key.right);
        height = std::max(height, key.bottom);
    }
    // The furthest edges are 490 and 136, so the window measures 535 by 151 pixels.
    setFixedSize(width + kRightAllowance, height + kBottomAllowance);
    // Clicking a key must leave the focus in the field being typed into.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

int CSoftwareKeyboard::EnableKeys(bool enable) {
    // The earlier state has to be read before setEnabled changes it, since it is the answer.
    const bool wasDisabled = !isEnabled();
    setEnabled(enable);
    // The drawer keeps an enabled state of its own, so it is set along with the widget's.
    drawer_.SetEnabled(enable);
    update();
    return wasDisabled ? 1 : 0;
}

int CSoftwareKeyboard::SendKey(std::uint8_t code) {
    if (ProcessObjects::Current().MainWindow() == nullptr) {
        return 0;
    }
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        return 0;
    }
    const QString text = Cp932::ToUnicode(std::string(1, static_cast<char>(code)));
    // The character travels as the event's text, with no real key code. sendEvent delivers before
    // it returns and does not take ownership, so the event can live on the stack.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(focused, &typed);
    return 1;
}

int CSoftwareKeyboard::KeyAt(QPoint point) const {
    // On an edge shared by two keys the lower index wins: x = 40 in the top row belongs to key 0,
    // not key 1.
    for (int index = 0; index < kKeyCount; ++index) {
        if (keys_[static_cast<std::size_t>(index)].Contains(point.x(), point.y())) {
            return index;
        }
    }
    return kNoKey;
}

void CSoftwareKeyboard::RedrawKey(int index) {
    const SoftwareKey& key = keys_[static_cast<std::size_t>(index)];
    // The repainted area reaches two pixels past the right and bottom edges of the key.
    update(QRect(QPoint(key.left, key.top), QPoint(key.right, key.bottom)).adjusted(0, 0, 2, 2));
}

void CSoftwareKeyboard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int index = KeyAt(event->position().toPoint());
    if (index == kNoKey) {
        return;
    }
    heldKey_ = index;
    keys_[static_cast<std::size_t>(index)].pressed = 1;
    RedrawKey(index);
}

void CSoftwareKeyboard::mouseMoveEvent(QMouseEvent* event) {
    if (heldKey_ == kNoKey) {
        return;
    }
    SoftwareKey& key = keys_[static_cast<std::size_t>(heldKey_)];
    const QPoint point = event->position().toPoint();
    // The pressed look follows the pointer outwards only: coming back does not press again.
    if (!key.Contains(point.x(), point.y()) && key.pressed != 0) {
        key.pressed = 0;
        RedrawKey(heldKey_);
    }
}

void CSoftwareKeyboard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || heldKey_ == kNoKey) {
        return;
    }
    SoftwareKey& key = keys_[static_cast<std::size_t>(heldKey_)];
    const QPoint point = event->position().toPoint();
    // Letting go outside the held key drops the click without typing.
    if (!key.Contains(point.x(), point.y())) {
        heldKey_ = kNoKey;
        return;
    }
    // A pointer that left the key and came back has already cleared the pressed look, so this
    // release types nothing.
    if (key.pressed == 0) {
        return;
    }
    key.pressed = 0;
    RedrawKey(heldKey_);
    // The held key is cleared before sending, because the receiving field handles the event before
    // SendKey returns.
    heldKey_ = kNoKey;
    SendKey(key.code);
}

void CSoftwareKeyboard::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    for (const SoftwareKey& key : keys_) {
        drawer_.DrawKey(painter, key);
    }
}
