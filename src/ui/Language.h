#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "ui/LanguageAnalys.h"

// The program's text service: every screen asks it for its texts by number.
class CLanguage : public LanguageAnalys {
public:
    static constexpr int kFirstText = 10000001;
    static constexpr int kVersionText = 10001003;

    static CLanguage& Instance();

    // Text number 0 reads as the first text.
    std::string GetText(int number) const;
    // The same text converted for a widget.
    QString GetUiText(int number) const;

    std::string GetLanguageName() const;
    std::string GetFontName() const;
    // Cell height in pixels of the current language's font.
    int GetFontSize() const;
    // 1 + the file's index of that language, or -1 when the file does not offer it.
    int FindLanguageNumber(std::string_view name) const;
    // The version line; every other line the splash window and About box ask for is empty.
    std::string GetVersionText(int number) const;
};
