#pragma once

#include <QStringList>
#include <QTextDocument>

// Qt's PDF writer tells a reader (a search, a copy, pdftotext) which character each glyph stands
// for by asking the glyph's font for the first character it draws with that glyph. A font may
// draw two characters with one glyph: the Japanese fonts draw the full-width tilde that Windows
// types with the wave dash that Linux types. Set in such a font, the second character looks like
// the first and reads back as the first, which is wrong wherever the guide shows the two apart.
// Each such character is set in a font that gives it a glyph of its own.
class OwnGlyphs {
public:
    // Gives each character of the laid-out document a glyph that reads back as that character;
    // problems names each character for which no installed font has one.
    static void Give(QTextDocument& document, QStringList& problems);
    // The families such characters are set in, in the order they are tried.
    static const QStringList& Families();
};
