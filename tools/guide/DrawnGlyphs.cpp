/*
 * Walks a document block by block and hands a visitor the glyph runs behind each character.
 */
#include "DrawnGlyphs.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

namespace {

constexpr int kCodeDigits = 4;
constexpr int kHexadecimal = 16;

}  // namespace

void DrawnGlyphs::ForEach(QTextDocument& document, const Visit& visit) {
    // Asking for the size makes Qt finish pending layout; glyph runs read earlier could be missing
    // or stale.
    document.documentLayout()->documentSize();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < text.size(); ++index) {
            const QChar character = text[index];
            if (character == QChar::ObjectReplacementCharacter) {
                continue;
            }
            // One character may yield several runs or none, so the visitor is not called exactly
            // once per character.
            for (const QGlyphRun& run : layout->glyphRuns(index, 1)) {
                visit(block.position() + index, character, run);
            }
        }
    }
}

QString DrawnGlyphs::Named(QChar character) {
    if (character.isNull()) {
        return QStringLiteral("no character");
    }
    const QString code = QString::number(character.unicode(), kHexadecimal).toUpper();
    // Pads to four digits: AC becomes 00AC.
    return QStringLiteral("%1 (U+%2)").arg(character).arg(code, kCodeDigits, QLatin1Char('0'));
}
