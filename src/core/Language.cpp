/*
 * Adds the program-wide instance, widget text and language-dependent font size to the numbered
 * texts that LanguageAnalys loads. The name, font and text getters all follow the current language
 * index, so they change together. FillText puts values into a text once it has been fetched.
 */
#include "core/Language.h"

#include <algorithm>

#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr std::string_view kJapanese = "Japanese";
constexpr int kJapaneseFontSize = 12;
constexpr int kOtherFontSize = 14;

}  // namespace

CLanguage& CLanguage::Instance() {
    return ProcessObjects::Current().Get<CLanguage>();
}

std::string CLanguage::GetText(int number) const {
    return LanguageAnalys::GetText(number == 0 ? kFirstText : number);
}

QString CLanguage::GetUiText(int number) const {
    return Cp932::ToUnicode(GetText(number));
}

std::string CLanguage::GetLanguageName() const {
    return GetLanguageNameAt(GetLanguageIndex());
}

std::string CLanguage::GetFontName() const {
    return GetFontNameAt(GetLanguageIndex());
}

int CLanguage::GetFontSize() const {
    return GetLanguageName() == kJapanese ? kJapaneseFontSize : kOtherFontSize;
}

int CLanguage::FindLanguageNumber(std::string_view name) const {
    const int index = FindLanguageIndex(name);
    return index < 0 ? -1 : index + 1;
}

std::string CLanguage::GetVersionText(int number) const {
    return number == kVersionText ? GetText(kVersionText) : std::string();
}

std::string Text(int number) {
    return CLanguage::Instance().GetText(number);
}

std::string FillText(std::string text, std::initializer_list<std::string> arguments) {
    std::size_t from = 0;
    for (const std::string& argument : arguments) {
        const std::size_t percentS = text.find("%s", from);
        // npos is the largest size_t, so the smaller position is the nearer placeholder, or npos
        // when neither is left.
        const std::size_t at = std::min(percentS, text.find("%d", from));
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, argument);
        // Searching goes on behind the inserted argument, so a "%s" within it is not taken for a
        // placeholder.
        from = at + argument.size();
    }
    return text;
}
