/*
 * Keeps one table of font families, each with a role and the package that installs it, and takes
 * from it the text font, the faces for code and the list the finished document is checked against.
 * NameCodeFaces has to run after the Markdown is read, since it finds code by the families the
 * reader left on it. Check belongs after OwnGlyphs::Give, because it judges the glyphs as laid out
 * and Give may still move characters to another font.
 */
#include "NamedFonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QVariant>

#include <set>
#include <utility>

#include "DrawnGlyphs.h"
#include "OwnGlyphs.h"

namespace {

enum class Role { kText, kCode };

// A family the guide is set in, and the package of the set-up (scripts/setup.sh) that installs it.
struct NamedFamily {
    Role role;
    const char* family;
    const char* package;
};

// In the order Qt tries them for a character: the Latin face, then the Japanese one.
constexpr NamedFamily kNamedFamilies[] = {
    {Role::kText, "Liberation Sans", "fonts-liberation"},
    {Role::kText, "Noto Sans CJK JP", "fonts-noto-cjk"},
    {Role::kCode, "Liberation Mono", "fonts-liberation"},
    {Role::kCode, "Noto Sans Mono CJK JP", "fonts-noto-cjk"},
};

// Keeps the table's order, which is the order of fallback: kCode gives Liberation Mono, then Noto
// Sans Mono CJK JP.
QStringList FamiliesOf(Role role) {
    QStringList families;
    for (const NamedFamily& named : kNamedFamilies) {
        if (named.role == role) {
            families.append(QString::fromLatin1(named.family));
        }
    }
    return families;
}

// Includes the OwnGlyphs families, or Check would report the characters that Give moved into them.
QStringList EveryFamily() {
    return FamiliesOf(Role::kText) + FamiliesOf(Role::kCode) + OwnGlyphs::Families();
}

void NameMissingFamilies(QStringList& problems) {
    for (const NamedFamily& named : kNamedFamilies) {
        const QString family = QString::fromLatin1(named.family);
        if (!QFontDatabase::hasFamily(family)) {
            problems << QStringLiteral(
                            "the font %1, which the guide is set in, is not installed "
                            "(scripts/setup.sh installs it: %2)")
                            .arg(family, QString::fromLatin1(named.package));
        }
    }
}

}  // namespace

QFont NamedFonts::Text(double pointSize) {
    QFont font;
    font.setFamilies(FamiliesOf(Role::kText));
    font.setPointSizeF(pointSize);
    return font;
}

void NamedFonts::NameCodeFaces(QTextDocument& document) {
    // The reader sets code spans and code blocks alike in the platform's fixed-pitch font.
    const QVariant readersCodeFamilies =
        QFontDatabase::systemFont(QFontDatabase::FixedFont).families();
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            // Code is told by an exact match of the whole family list; text with no families of
            // its own holds an invalid QVariant here and is passed over.
            if (piece.charFormat().fontFamilies() != readersCodeFamilies) {
                continue;
            }
            cursor.setPosition(piece.position());
            cursor.setPosition(piece.position() + piece.length(), QTextCursor::KeepAnchor);
            // Holds nothing but the families, so the merge leaves the fragment's size, weight and
            // other properties alone.
            QTextCharFormat format;
            format.setFontFamilies(FamiliesOf(Role::kCode));
            cursor.mergeCharFormat(format);
        }
    }
}

void NamedFonts::Check(QTextDocument& document, QStringList& problems) {
    NameMissingFamilies(problems);
    const QStringList named = EveryFamily();
    // Each character once for each font it is drawn in.
    std::set<std::pair<char16_t, QString>> reported;
    DrawnGlyphs::ForEach(document, [&](int, QChar character, const QGlyphRun& run) {
        const QString family = run.rawFont().familyName();
        // emplace gives false for a pair already present: a character drawn ten times in one
        // unnamed font is reported once, and once more if a second such font draws it.
        if (named.contains(family) || !reported.emplace(character.unicode(), family).second) {
            return;
        }
        problems << QStringLiteral(
                        "%1 is drawn in %2, a font the guide does not name: none of %3 draws "
                        "it")
                        .arg(DrawnGlyphs::Named(character), family,
                             named.join(QStringLiteral(", ")));
    });
}
