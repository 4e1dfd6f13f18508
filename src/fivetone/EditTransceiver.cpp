/*
 * Filters the characters typed into a text setting's edit and reports focus changes through
 * Notify. A character enters by FilterChar, which hands input type 114 to FilterAllowedInitials
 * and leaves the others to CInputChar. A result of 1 lets the character in and 0 drops it.
 */
#include "fivetone/EditTransceiver.h"

#include <QFocusEvent>
#include <QFont>

#include <cctype>

#include "fivetone/ControlEvent.h"

namespace Transceiver {

CEditTransceiver::CEditTransceiver(QWidget* parent) : CInputChar(parent) {}

void CEditTransceiver::Setup(int inputType, int maxLength, const QFont* font) {
    SetInputType(inputType);
    SetLimitText(maxLength);
    if (font != nullptr) {
        setFont(*font);
    }
}

int CEditTransceiver::FilterChar(unsigned character, int mode) {
    if (GetInputType() == kTypeAllowedInitials) {
        return FilterAllowedInitials(character, mode, AllowedStrings());
    }
    return CInputChar::FilterChar(character, mode);
}

int CEditTransceiver::FilterAllowedInitials(unsigned character, int mode,
                                            std::span<const std::string> strings) {
    if (character >= '0' && character <= '9') {
        return 1;
    }
    const bool letter = character < 0x80 && std::isalpha(static_cast<int>(character)) != 0;
    if (letter) {
        const auto upper = static_cast<unsigned>(std::toupper(static_cast<int>(character)));
        for (const std::string& allowed : strings) {
            // An empty string gives 0, which the test below skips. The cast to unsigned char
            // matters because toupper is undefined for negative values other than EOF.
            const int initial = static_cast<unsigned char>(allowed.empty() ? '\0' : allowed.front());
            if (static_cast<unsigned>(std::toupper(initial)) != upper || initial == 0) {
                continue;
            }
            if (character == upper) {
                return 1;
            }
            // With "Abc" allowed, a typed 'a' is dropped and 'A' sent in its place.
            ResendUpperCase(upper, mode);
            return 0;
        }
    }
    return FilterAllowedStrings(character, mode, strings, kTypeAllowedLetterOrDigits);
}

void CEditTransceiver::focusInEvent(QFocusEvent* event) {
    CInputChar::focusInEvent(event);
    Notify(kSetFocus);
}

void CEditTransceiver::focusOutEvent(QFocusEvent* event) {
    CInputChar::focusOutEvent(event);
    // A popup such as a context menu borrows the focus only for a while, so it is not reported as
    // a loss.
    if (event->reason() != Qt::PopupFocusReason) {
        Notify(kKillFocus);
    }
}

}  // namespace Transceiver
