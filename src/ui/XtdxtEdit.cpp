#include "ui/XtdxtEdit.h"

#include <clocale>
#include <string_view>

namespace {

constexpr std::string_view kToneCharacters = "DIN,.0123456789";

}  // namespace

CXtdxtEdit::CXtdxtEdit(QWidget* parent) : CFilteredEdit(parent) {
    if (const std::lconv* conventions = std::localeconv(); conventions != nullptr &&
                                                           conventions->decimal_point != nullptr &&
                                                           conventions->decimal_point[0] != '\0') {
        decimalPoint_ = conventions->decimal_point[0];
    }
}

QString CXtdxtEdit::Filter(QChar character) const {
    if (character == QLatin1Char('.') || character == QLatin1Char(',')) {
        return QString(QLatin1Char(decimalPoint_));
    }
    const QChar upper = character.toUpper();
    if (upper.unicode() < 0x80 &&
        kToneCharacters.find(static_cast<char>(upper.unicode())) != std::string_view::npos) {
        return QString(upper);
    }
    return {};
}
