#include "FilterProbe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

#include <optional>
#include <string>

#include "ui/InputChar.h"

namespace {

// The printable characters of a keyboard, each tried on a field to learn what it takes.
constexpr char16_t kFirstPrintable = u' ';
constexpr char16_t kLastPrintable = u'~';
// A field that takes this many of them takes "any characters" but the few it refuses.
constexpr int kMostRefusedOfAny = 12;
constexpr qsizetype kDigitCount = 10;
constexpr qsizetype kLetterCount = 26;
// Consecutive characters from this many on are written as a run ("0-5").
constexpr qsizetype kShortestRun = 3;
// Half-width katakana, which some name fields take besides full-width characters.
constexpr char16_t kHalfWidthKana = u'\uFF71';

// Offers one character to the emptied field as a key press; answers what the field then holds,
// or nothing when it refused the character. The form hears nothing of it, and the field's text
// is put back.
std::optional<QString> TryCharacter(QLineEdit& edit, QChar character) {
    const QSignalBlocker quiet(edit);
    const QString before = edit.text();
    const bool modified = edit.isModified();
    edit.clear();
    FilterProbe::Type(edit, QString(character));
    const QString now = edit.text();
    edit.setText(before);
    edit.setModified(modified);
    return now.isEmpty() ? std::nullopt : std::optional<QString>(now);
}

// The words whose first letters the field takes in place of a number, as its filter keeps them.
QStringList WordsOf(const QLineEdit& edit, const QString& letters) {
    QStringList words;
    if (const auto* input = qobject_cast<const CInputChar*>(&edit)) {
        for (const std::string& word : input->AllowedStrings()) {
            const QString text =
                QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
            if (!text.isEmpty() && letters.contains(text.front().toUpper())) {
                words.append(text);
            }
        }
    }
    return words;
}

// Runs of consecutive characters written "first-last": "0-5", "A-F".
QString Runs(const QString& characters) {
    QStringList parts;
    for (qsizetype index = 0; index < characters.size();) {
        qsizetype end = index + 1;
        while (end < characters.size() &&
               characters[end].unicode() == characters[end - 1].unicode() + 1) {
            ++end;
        }
        if (end - index >= kShortestRun) {
            parts.append(characters[index] + QStringLiteral("-") + characters[end - 1]);
        } else {
            for (qsizetype single = index; single < end; ++single) {
                parts.append(characters[single]);
            }
        }
        index = end;
    }
    return parts.join(QStringLiteral(", "));
}

QString JoinedWithAnd(const QStringList& parts) {
    if (parts.size() < 2) {
        return parts.join(QString());
    }
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           parts.last();
}

// What typing each printable character into the field did, sorted by the kind of character.
struct Kept {
    QString digits;
    QString capitals;
    QString smalls;  // kept as typed, not made capital
    QString signs;
    QString refused;
    bool madeCapital = false;
    bool madeFullWidth = false;
};

Kept TypeEveryPrintable(QLineEdit& edit) {
    Kept kept;
    for (char16_t code = kFirstPrintable; code <= kLastPrintable; ++code) {
        const QChar character(code);
        const std::optional<QString> held = TryCharacter(edit, character);
        if (!held || held->size() != 1) {
            kept.refused.append(character);
            continue;
        }
        const QChar shown = held->front();
        kept.madeFullWidth = kept.madeFullWidth || shown.unicode() > kLastPrintable;
        if (character.isDigit()) {
            kept.digits.append(character);
        } else if (character.isUpper()) {
            kept.capitals.append(character);
        } else if (character.isLower() && shown == character.toUpper()) {
            kept.madeCapital = true;
        } else if (character.isLower()) {
            kept.smalls.append(character);
        } else {
            kept.signs.append(character);
        }
    }
    return kept;
}

QString FullWidthText(QLineEdit& edit) {
    QString text = QStringLiteral("full-width characters (typed ones are made full-width)");
    if (TryCharacter(edit, QChar(kHalfWidthKana)) == QString(QChar(kHalfWidthKana))) {
        text += QStringLiteral(" and half-width kana");
    }
    return text;
}

QString AnyButText(const QString& refused) {
    QStringList named;
    for (const QChar character : refused) {
        if (character != QLatin1Char(' ')) {
            named.append(character);
        }
    }
    return named.isEmpty() ? QStringLiteral("any characters")
                           : QStringLiteral("any characters but ") + named.join(QLatin1Char(' '));
}

// The letters the field takes: all of them, the words a letter stands for, or the letters.
QString LettersText(const QLineEdit& edit, const Kept& kept) {
    if (kept.capitals.size() == kLetterCount && kept.smalls.size() == kLetterCount) {
        return QStringLiteral("letters");
    }
    const QStringList words = WordsOf(edit, kept.capitals);
    if (!words.isEmpty() && words.size() == kept.capitals.size()) {
        const bool one = words.size() == 1;
        return (one ? QStringLiteral("the word ") : QStringLiteral("the words ")) +
               JoinedWithAnd(words) +
               (one ? QStringLiteral(" (typed by its first letter)")
                    : QStringLiteral(" (each typed by its first letter)"));
    }
    if (kept.capitals.isEmpty()) {
        return {};
    }
    QString letters = kept.capitals.size() == kLetterCount ? QStringLiteral("capital letters")
                                                           : Runs(kept.capitals);
    if (kept.madeCapital) {
        letters += QStringLiteral(" (small ones are made capital)");
    }
    return letters;
}

}  // namespace

QString FilterProbe::TakesOf(QLineEdit& edit) {
    Kept kept = TypeEveryPrintable(edit);
    const qsizetype printables = kLastPrintable - kFirstPrintable + 1;
    if (kept.refused.size() == printables) {
        return QStringLiteral("nothing typed");
    }
    if (kept.madeFullWidth) {
        return FullWidthText(edit);
    }
    if (kept.refused.size() <= kMostRefusedOfAny) {
        return AnyButText(kept.refused);
    }
    QStringList parts;
    if (kept.digits.size() == kDigitCount) {
        parts.append(QStringLiteral("digits"));
    } else if (!kept.digits.isEmpty()) {
        parts.append(QStringLiteral("digits ") + Runs(kept.digits));
    }
    if (const QString letters = LettersText(edit, kept); !letters.isEmpty()) {
        parts.append(letters);
    }
    if (kept.signs.contains(QLatin1Char(' '))) {
        kept.signs.remove(QLatin1Char(' '));
        parts.append(QStringLiteral("space"));
    }
    for (const QChar sign : kept.signs) {
        parts.append(sign);
    }
    return JoinedWithAnd(parts);
}

void FilterProbe::Type(QWidget& widget, const QString& text) {
    for (const QChar character : text) {
        const QString typed(character);
        const int code = character.isLetter() ? character.toUpper().unicode() : character.unicode();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, typed);
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, typed);
        QApplication::sendEvent(&widget, &release);
    }
}
