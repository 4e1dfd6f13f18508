#pragma once

#include <QChar>
#include <QGlyphRun>
#include <QTextDocument>

#include <functional>

// The glyphs that draw each character of a laid-out document, for the checks of the fonts the
// guide is set in. Pictures, which stand in the text as the object replacement character, are
// left out.
class DrawnGlyphs {
public:
    // Called once for each run of glyphs that draws the character at the document position.
    using Visit = std::function<void(int position, QChar character, const QGlyphRun& run)>;
    // Lays out first what a change left to lay out.
    static void ForEach(QTextDocument& document, const Visit& visit);
    // The character as a message names it: "¬ (U+00AC)".
    static QString Named(QChar character);
};
