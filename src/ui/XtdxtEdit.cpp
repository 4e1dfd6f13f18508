/*
 * Decides per typed character what enters the field: a separator becomes the locale's decimal
 * point, a permitted character its upper case, and anything else an empty string.
 */
#include "ui/XtdxtEdit.h"

#include <string_view>

#include "core/Common.h"

namespace {

constexpr std::string_view kToneCharacters = "DIN,.0123456789";

}  // namespace

CXtdxtEdit::CXtdxtEdit(QWidget* parent) : CFilteredEdit(parent) {
    decimalPoint_ = CCommon::DecimalPoint().front();
}

QString CXtdxtEdit::Filter(QChar character) const {
    if (character == QLatin1Char('.') || character == QLatin1Char(',')) {
        return QString(QLatin1Char(decimalPoint_));
    }
    const QChar upper = character.toUpper();
    // Without the range check the cast would cut U+0130 down to 0x30 and accept it as '0'.
    if (upper.unicode() < 0x80 &&
        kToneCharacters.find(static_cast<char>(upper.unicode())) != std::string_view::npos) {
        return QString(upper);
    }
    return {};
}
