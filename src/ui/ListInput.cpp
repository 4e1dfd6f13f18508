#include "ui/ListInput.h"

#include <QKeyEvent>

#include "platform/Cp932.h"

namespace {

constexpr int kByteBits = 8;

// A character's bytes as one number: the lead byte high, the trail byte low; a single byte
// stands alone (its "lead" is 0, which no double-byte test passes).
unsigned BytePairOf(const std::string& bytes) {
    unsigned pair = 0;
    for (const char byte : bytes) {
        pair = (pair << kByteBits) | static_cast<std::uint8_t>(byte);
    }
    return pair;
}

}  // namespace

CListInput::CListInput(QWidget* parent) : CInputChar(parent) {}

bool CListInput::OnChar(const QString& character) {
    if (GetInputType() != kTypeDoubleByte) {
        return CInputChar::OnChar(character);
    }
    const std::string bytes = Cp932::FromUnicode(character);
    if (bytes.empty() || bytes.size() > 2 || Cp932::ToUnicode(bytes) != character) {
        return false;
    }
    return FilterChar(BytePairOf(bytes), kModePair) != 0 && InsertWithinLimit(character);
}

bool CListInput::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        // The grid's focus change ends the editing.
        if (QWidget* grid = parentWidget()) {
            grid->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    return CInputChar::event(event);
}
