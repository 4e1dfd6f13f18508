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
        if (end - index >= 3) {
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

// What the field takes, read from its filter: every printable character is typed into it, and
// the characters it kept (or turned into their capital or full-width forms) are named.
}  // namespace

QString FilterProbe::TakesOf(QLineEdit& edit) {
    QString digits;
    QString capitals;
    QString smalls;
    QString signs;
    QString refused;
    bool madeCapital = false;
    bool madeFullWidth = false;
    int taken = 0;
    for (char16_t code = kFirstPrintable; code <= kLastPrintable; ++code) {
        const QChar character(code);
        const std::optional<QString> held = TryCharacter(edit, character);
        if (!held || held->size() != 1) {
            refused.append(character);
            continue;
        }
        ++taken;
        const QChar kept = held->front();
        madeFullWidth = madeFullWidth || kept.unicode() > kLastPrintable;
        if (character.isDigit()) {
            digits.append(character);
        } else if (character.isUpper()) {
            capitals.append(character);
        } else if (character.isLower() && kept == character.toUpper()) {
            madeCapital = true;
        } else if (character.isLower()) {
            smalls.append(character);
        } else {
            signs.append(character);
        }
    }
    if (taken == 0) {
        return QStringLiteral("nothing typed");
    }
    if (madeFullWidth) {
        QString text = QStringLiteral("full-width characters (typed ones are made full-width)");
        if (TryCharacter(edit, QChar(kHalfWidthKana)) == QString(QChar(kHalfWidthKana))) {
            text += QStringLiteral(" and half-width kana");
        }
        return text;
    }
    if (refused.size() <= kMostRefusedOfAny) {
        refused.replace(QLatin1Char(' '), QString());
        return refused.isEmpty() ? QStringLiteral("any characters")
                                 : QStringLiteral("any characters but ") +
                                       QStringList(refused.split(QString(), Qt::SkipEmptyParts))
                                           .join(QLatin1Char(' '));
    }
    QStringList parts;
    if (digits.size() == 10) {
        parts.append(QStringLiteral("digits"));
    } else if (!digits.isEmpty()) {
        parts.append(QStringLiteral("digits ") + Runs(digits));
    }
    if (capitals.size() == 26 && smalls.size() == 26) {
        parts.append(QStringLiteral("letters"));
    } else if (const QStringList words = WordsOf(edit, capitals);
               !words.isEmpty() && words.size() == capitals.size()) {
        parts.append(
            (words.size() == 1 ? QStringLiteral("the word ") : QStringLiteral("the words ")) +
            JoinedWithAnd(words) +
            (words.size() == 1 ? QStringLiteral(" (typed by its first letter)")
                               : QStringLiteral(" (each typed by its first letter)")));
    } else if (!capitals.isEmpty()) {
        QString letters =
            capitals.size() == 26 ? QStringLiteral("capital letters") : Runs(capitals);
        if (madeCapital) {
            letters += QStringLiteral(" (small ones are made capital)");
        }
        parts.append(letters);
    }
    if (signs.contains(QLatin1Char(' '))) {
        signs.remove(QLatin1Char(' '));
        parts.append(QStringLiteral("space"));
    }
    for (const QChar sign : signs) {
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
