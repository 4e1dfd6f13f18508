#include "OwnGlyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextCursor>

#include <deque>
#include <unordered_map>
#include <vector>

#include "DrawnGlyphs.h"

namespace {

// Tried in this order for a character whose glyph its font shares with another character. Droid
// Sans Fallback draws the full-width forms of Japanese text apart from the characters they look
// like.
const QStringList kOwnGlyphFamilies{QStringLiteral("Droid Sans Fallback")};
const QString kWhereToGetOne =
    QStringLiteral("scripts/setup.sh installs one: fonts-droid-fallback");

// The PDF writer gives back characters of the Basic Multilingual Plane only.
constexpr char32_t kLastCharacter = 0xFFFF;

// The character the PDF gives back for each glyph of one font: the first the font draws with it.
class ReadBack {
public:
    explicit ReadBack(const QRawFont& font) : font_(font) {
        QString every;
        for (char32_t code = 1; code <= kLastCharacter; ++code) {
            const QChar character(static_cast<char16_t>(code));
            if (!character.isSurrogate()) {
                every.append(character);
            }
        }
        const QList<quint32> glyphs = font.glyphIndexesForString(every);
        for (qsizetype index = 0; index < glyphs.size() && index < every.size(); ++index) {
            if (glyphs[index] != 0) {
                firstCharacter_.try_emplace(glyphs[index], every[index]);
            }
        }
    }

    const QRawFont& Font() const { return font_; }
    // A null character for a glyph that stands for none.
    QChar Of(quint32 glyph) const {
        const auto found = firstCharacter_.find(glyph);
        return found == firstCharacter_.end() ? QChar() : found->second;
    }

private:
    QRawFont font_;
    std::unordered_map<quint32, QChar> firstCharacter_;
};

// One reading for each font met: a reading asks the font about every character. A reading stays
// where it is while others are added.
class ReadBacks {
public:
    const ReadBack& For(const QRawFont& font) {
        for (const ReadBack& known : known_) {
            if (known.Font() == font) {
                return known;
            }
        }
        return known_.emplace_back(font);
    }

private:
    std::deque<ReadBack> known_;
};

// A character that its glyph would show and give back as another.
struct Misread {
    int position;
    QChar character;
    QChar readBack;
};

std::vector<Misread> FindMisreads(QTextDocument& document, ReadBacks& readBacks) {
    std::vector<Misread> misreads;
    DrawnGlyphs::ForEach(document, [&](int position, QChar character, const QGlyphRun& run) {
        if (character.isSpace()) {
            return;
        }
        const ReadBack& readBack = readBacks.For(run.rawFont());
        for (const quint32 glyph : run.glyphIndexes()) {
            if (readBack.Of(glyph) != character) {
                misreads.push_back({position, character, readBack.Of(glyph)});
            }
        }
    });
    return misreads;
}

// Sets the character in the first font that draws it with a glyph of its own, if any does.
void SetInOwnGlyph(QTextDocument& document, const Misread& misread, ReadBacks& readBacks) {
    QTextCursor cursor(&document);
    cursor.setPosition(misread.position);
    cursor.setPosition(misread.position + 1, QTextCursor::KeepAnchor);
    const QFont font = cursor.charFormat().font();
    for (const QString& family : kOwnGlyphFamilies) {
        QFont candidate = font;
        candidate.setFamilies({family});
        const QRawFont raw = QRawFont::fromFont(candidate);
        // A family that is not installed gives another font in its place.
        if (raw.familyName() != family || !raw.supportsCharacter(misread.character)) {
            continue;
        }
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(misread.character));
        if (glyphs.size() != 1 || readBacks.For(raw).Of(glyphs.front()) != misread.character) {
            continue;
        }
        QTextCharFormat format;
        format.setFontFamilies({family});
        cursor.mergeCharFormat(format);
        return;
    }
}

}  // namespace

const QStringList& OwnGlyphs::Families() {
    return kOwnGlyphFamilies;
}

void OwnGlyphs::Give(QTextDocument& document, QStringList& problems) {
    ReadBacks readBacks;
    for (const Misread& misread : FindMisreads(document, readBacks)) {
        SetInOwnGlyph(document, misread, readBacks);
    }
    for (const Misread& misread : FindMisreads(document, readBacks)) {
        problems << QStringLiteral(
                        "%1 would look like and read back as %2 in the PDF: no "
                        "installed font draws it apart (%3)")
                        .arg(DrawnGlyphs::Named(misread.character),
                             DrawnGlyphs::Named(misread.readBack), kWhereToGetOne);
    }
}
