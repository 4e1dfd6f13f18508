/*
 * Rewrites text one UTF-16 unit at a time, widening printable ASCII through a CP932 table and
 * passing the rest on, so surrogate pairs come out intact.
 */
#include "ui/InputMethodStandIn.h"

#include <string>

#include "model/FullWidthText.h"
#include "platform/Cp932.h"

namespace {

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kLastPrintable = 0x7E;

bool IsPrintableAscii(QChar character) {
    return character.unicode() >= kFirstPrintable && character.unicode() <= kLastPrintable;
}

}  // namespace

QString CInputMethodStandIn::Compose(QStringView typed) {
    QString composed;
    composed.reserve(typed.size());
    for (const QChar character : typed) {
        if (IsPrintableAscii(character)) {
            // The default names' full-width table is the one mapping of ASCII to full width.
            const std::string ascii(1, static_cast<char>(character.unicode()));
            // Convert answers in CP932 bytes, so its result is decoded before it joins the Unicode
            // text.
            composed += Cp932::ToUnicode(CFullWidthText::Convert(ascii));
        } else {
            composed += character;
        }
    }
    return composed;
}
