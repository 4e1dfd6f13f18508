#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace util {

// One candidate face of a font role. For role 0 the height is in tenths of a point, for the other
// roles it is the character cell height in pixels; 0 means the default size. An empty face name
// stands for any face of the character set.
struct FontCandidate {
    QString face;
    int height;
    int pitchAndFamily;
    int charset;
};

// The ordered candidate faces of the program's font roles; the first installed candidate of a
// role gives its font. Role 4 reads the current language's font name and size, so the object is
// built after the language is chosen.
class CFontTypeface {
public:
    static constexpr int kRoleDefault = 0;     // default dialog and control font
    static constexpr int kRoleFixedPitch = 1;  // digit and code fields
    static constexpr int kRoleLcdSymbol = 2;   // texts of the radio's display
    static constexpr int kRoleJapaneseGothic = 3;
    static constexpr int kRoleLanguage = 4;        // the current language's font
    static constexpr int kRoleJapaneseMincho = 6;  // role 5 has no list
    static constexpr int kRoleCount = 7;

    static constexpr int kAnsiCharset = 0;
    static constexpr int kDefaultCharset = 1;
    static constexpr int kSymbolCharset = 2;
    static constexpr int kShiftJisCharset = 128;

    static constexpr int kDefaultPitch = 0;
    static constexpr int kFixedPitch = 1;
    static constexpr int kPitchMask = 3;

    // The installed families usable with a character set.
    using InstalledFamilies = std::function<QStringList(int charset)>;

    // Asks Qt's font database.
    CFontTypeface();
    explicit CFontTypeface(InstalledFamilies installedFamilies);
    virtual ~CFontTypeface() = default;
    CFontTypeface(const CFontTypeface&) = delete;
    CFontTypeface& operator=(const CFontTypeface&) = delete;

    // The role's candidates in order; empty for role 5 and numbers that name no role.
    std::span<const FontCandidate> Candidates(int role) const;
    // The index of the role's first installed candidate, or -1.
    int FindInstalledFace(int role) const;
    // Puts the font of the role's first installed candidate into the font object; answers false
    // (the object untouched) when the role has none.
    bool CreateFont(QFont& font, int role) const;

    // The installed families of Qt's font database for a character set.
    static QStringList DatabaseFamilies(int charset);

    // The font sized so that its character cell (ascent plus descent) is the given height in
    // device pixels, as a font asked for by its cell height is made. Qt sizes a font by its em,
    // which is smaller than the cell, so the em is scaled until the cell has the height.
    static QFont WithCellHeight(QFont font, double cellPixels);

private:
    bool IsInstalled(const FontCandidate& candidate) const;

    InstalledFamilies installedFamilies_;
    std::array<std::vector<FontCandidate>, kRoleCount> candidates_;
};

}  // namespace util
