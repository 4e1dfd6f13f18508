#pragma once

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/LanguageAnalys.h"
#include "core/SharedTextNumbers.h"

// The program's text service: every screen asks it for its texts by number.
class CLanguage : public LanguageAnalys {
public:
    static constexpr int kFirstText = 10000001;
    static constexpr int kVersionText = text_number::kVersion;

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

    // The user's guide of the chosen language (a file name, looked for beside the program).
    const QString& HelpFileName() const { return helpFileName_; }
    void SetHelpFileName(const QString& name) { helpFileName_ = name; }

private:
    QString helpFileName_;
};

// The language text of the number, as every file reads it.
std::string Text(int number);

// Language texts are data, never a printf format: each "%s" or "%d" of the text takes the next
// argument in turn, and a stray "%" is left alone.
std::string FillText(std::string text, std::initializer_list<std::string> arguments);
