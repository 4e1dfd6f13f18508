#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <map>
#include <set>
#include <string>

#include "NamedFonts.h"

namespace {

constexpr double kPointSize = 9.5;

// The families that draw each character of the laid-out document, spaces left out.
std::map<QChar, std::set<QString>> DrawnIn(QTextDocument& document) {
    document.documentLayout()->documentSize();
    std::map<QChar, std::set<QString>> families;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (int index = 0; index < text.size(); ++index) {
            if (text[index].isSpace()) {
                continue;
            }
            for (const QGlyphRun& run : block.layout()->glyphRuns(index, 1)) {
                families[text[index]].insert(run.rawFont().familyName());
            }
        }
    }
    return families;
}

// The text, its code spans and its code blocks are set in the faces the guide names, Latin and
// Japanese, whichever fonts the machine prefers for each.
TEST(NamedFonts, SetTheTextAndTheCodeInTheNamedFaces) {
    QTextDocument document;
    document.setDefaultFont(NamedFonts::Text(kPointSize));
    document.setMarkdown(QStringLiteral("Typing `CH 1` stores `ＣＨ　１`: 呼出 ‖ ∥.\n\n"
                                        "    ls -l /dev/ttyUSB0\n"),
                         QTextDocument::MarkdownDialectGitHub);
    NamedFonts::NameCodeFaces(document);
    const std::map<QChar, std::set<QString>> drawn = DrawnIn(document);
    const QString sans = QStringLiteral("Liberation Sans");
    const QString mono = QStringLiteral("Liberation Mono");
    const QString japanese = QStringLiteral("Noto Sans CJK JP");
    const QString japaneseMono = QStringLiteral("Noto Sans Mono CJK JP");
    const struct {
        char16_t character;
        QString family;
    } cases[] = {
        {u'T', sans},     {u'C', mono},     {u'Ｃ', japaneseMono}, {u'呼', japanese},
        {u'‖', japanese}, {u'∥', japanese}, {u'/', mono},          {u'U', mono},
    };
    for (const auto& test : cases) {
        const QChar character(test.character);
        const auto found = drawn.find(character);
        ASSERT_NE(found, drawn.end()) << QString(character).toStdString();
        for (const QString& family : found->second) {
            EXPECT_EQ(family.toStdString(), test.family.toStdString())
                << QString(character).toStdString();
        }
    }
    QStringList problems;
    NamedFonts::Check(document, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// A character drawn in a font the guide does not name stops the guide, by its name and the
// font's: the PDF would take that font from the machine.
TEST(NamedFonts, NameACharacterDrawnInAnotherFont) {
    QTextDocument document;
    document.setDefaultFont(NamedFonts::Text(kPointSize));
    document.setPlainText(QStringLiteral("A 呼"));
    QTextCursor cursor(&document);
    cursor.setPosition(2);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    QTextCharFormat serif;
    // Installed by the set-up beside the faces the guide names.
    serif.setFontFamilies(QStringList{QStringLiteral("Noto Serif CJK JP")});
    cursor.mergeCharFormat(serif);
    QStringList problems;
    NamedFonts::Check(document, problems);
    ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        problems.front().startsWith(QStringLiteral("呼 (U+547C) is drawn in Noto Serif CJK JP")))
        << problems.front().toStdString();
}

}  // namespace
