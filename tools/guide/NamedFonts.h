#pragma once

#include <QFont>
#include <QStringList>
#include <QTextDocument>

// The fonts the guide is set in, each named, so that no preference of the machine chooses them:
// the text in Liberation Sans and its code (Markdown's spans and blocks) in Liberation Mono, each
// followed by the Japanese face of its kind for the characters it lacks. OwnGlyphs sets a few
// characters in a font of its own besides.
class NamedFonts {
public:
    // The font of the guide's text, at that size.
    static QFont Text(double pointSize);
    // Sets the code of the document (spans and blocks), which the Markdown reader sets in the
    // machine's fixed-pitch font, in the named fixed-pitch faces at the size it has.
    static void NameCodeFaces(QTextDocument& document);
    // Names each named font that is not installed, and each character the laid-out document draws
    // in a font it does not name.
    static void Check(QTextDocument& document, QStringList& problems);
};
