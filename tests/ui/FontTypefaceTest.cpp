/*
 * Checks how a role number becomes a font. FindInstalledFace gives the index, within the role's
 * Candidates, of the first one whose face is installed, or -1, and CreateFont fills a QFont from
 * that choice. Most tests hand CFontTypeface a fake family list, so their results do not depend on
 * the machine; the last two ask Qt's real font database. The language role also depends on the
 * current language of the CLanguage singleton, which LanguageFont loads and selects first.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <map>
#include <string_view>
#include <utility>

#include "core/Language.h"
#include "support/TestObjects.h"
#include "ui/FontTypeface.h"

namespace {

using util::CFontTypeface;

const QString kLcd = QStringLiteral("QPX Symbols LCD Fonts 626H");
const QString kGothic = QStringLiteral("MS UI Gothic");
const QString kMincho = QStringLiteral("ＭＳ 明朝");

// A fake font list: the families of each character set.
using FontList = std::map<int, QStringList>;

CFontTypeface::InstalledFamilies Fake(FontList list) {
    // The lambda owns the list, so the function stays usable after Fake has returned. A character
    // set that is not in the list has no families at all.
    return [list = std::move(list)](int charset) {
        const auto found = list.find(charset);
        return found == list.end() ? QStringList() : found->second;
    };
}

// The LCD face is listed only under the symbol set and the two Japanese faces only under
// Shift-JIS, so a candidate is found only when it is looked up in its own character set.
FontList EveryFont() {
    return {
        {CFontTypeface::kAnsiCharset, {"Arial", "Courier", "Courier New", "Sans"}},
        {CFontTypeface::kDefaultCharset, {"Arial", "Courier", "Courier New", "Sans"}},
        {CFontTypeface::kSymbolCharset, {kLcd}},
        {CFontTypeface::kShiftJisCharset, {kGothic, kMincho}},
    };
}

FontList OnlyAnsi(QStringList families) {
    return {{CFontTypeface::kAnsiCharset, families}};
}

// One lookup: the fonts installed, the role asked for, and the face and height of the candidate
// that must win. The height is in tenths of a point for the default role and in pixels for the
// others.
struct Case {
    const char* name;
    FontList fonts;
    int role;
    QString face;
    int height;
};

TEST(FontTypeface, FirstInstalledCandidateOfEachRole) {
    // The LCD cases walk down the candidates as families go missing: the LCD face at 13, then
    // Courier at 13, then Courier New at 17.
    const Case cases[] = {
        {"default", EveryFont(), CFontTypeface::kRoleDefault, "Arial", 83},
        {"default without Arial", OnlyAnsi({"Sans"}), CFontTypeface::kRoleDefault, "", 0},
        {"fixed pitch", EveryFont(), CFontTypeface::kRoleFixedPitch, "Courier", 13},
        {"face ignores case", OnlyAnsi({"COURIER"}), CFontTypeface::kRoleFixedPitch, "Courier", 13},
        {"lcd", EveryFont(), CFontTypeface::kRoleLcdSymbol, kLcd, 13},
        {"lcd missing", OnlyAnsi({"Courier", "Courier New"}), CFontTypeface::kRoleLcdSymbol,
         "Courier", 13},
        {"lcd and Courier missing", OnlyAnsi({"Courier New"}), CFontTypeface::kRoleLcdSymbol,
         "Courier New", 17},
        {"neither", OnlyAnsi({"Sans"}), CFontTypeface::kRoleLcdSymbol, "", 17},
        {"gothic", EveryFont(), CFontTypeface::kRoleJapaneseGothic, kGothic, 12},
        {"gothic missing", OnlyAnsi({"Sans"}), CFontTypeface::kRoleJapaneseGothic, "", 17},
        {"mincho", EveryFont(), CFontTypeface::kRoleJapaneseMincho, kMincho, 14},
        {"mincho missing", OnlyAnsi({"Courier"}), CFontTypeface::kRoleJapaneseMincho, "Courier",
         13},
    };
    for (const Case& test : cases) {
        const CFontTypeface typeface(Fake(test.fonts));
        const int index = typeface.FindInstalledFace(test.role);
        // Stops here on -1, which the cast below would turn into a huge index.
        ASSERT_GE(index, 0) << test.name;
        const util::FontCandidate& candidate =
            typeface.Candidates(test.role)[static_cast<std::size_t>(index)];
        EXPECT_EQ(candidate.face, test.face) << test.name;
        EXPECT_EQ(candidate.height, test.height) << test.name;
    }
}

TEST(FontTypeface, RoleFiveAndUnknownRolesHaveNoFace) {
    const CFontTypeface typeface(Fake(EveryFont()));
    // 5 lies among the role numbers but has no candidates; -1 and 7 lie just outside the range 0
    // to 6.
    for (const int role : {5, -1, 7}) {
        EXPECT_EQ(typeface.FindInstalledFace(role), -1) << role;
        EXPECT_TRUE(typeface.Candidates(role).empty()) << role;
    }
}

// The role 4 candidate chosen after loading a language file whose first language is current.
util::FontCandidate LanguageFont(std::string_view header, const FontList& fonts) {
    CLanguage& language = CLanguage::Instance();
    EXPECT_TRUE(language.LoadFromPath(
        test_objects::WriteTemporaryFile("x.lng", test_objects::LanguageFileWith("", header))));
    // The language has to be loaded and selected before the role 4 candidates are asked for, since
    // they follow the current language. The singleton keeps this language after the function
    // returns.
    language.SetLanguageIndex(0);
    const CFontTypeface typeface(Fake(fonts));
    const int index = typeface.FindInstalledFace(CFontTypeface::kRoleLanguage);
    if (index < 0) {
        // The ASSERT macros can only be used in functions that return void, so the failure is
        // recorded by hand and an empty candidate returned.
        ADD_FAILURE() << "no language font";
        return {};
    }
    return typeface.Candidates(CFontTypeface::kRoleLanguage)[static_cast<std::size_t>(index)];
}

TEST(FontTypeface, LanguageFontThatIsNotInstalledGivesArial) {
    const util::FontCandidate font =
        LanguageFont("*Language,English\r\n*Font,NoSuchFace\r\n", EveryFont());
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(font.height, 14);
}

TEST(FontTypeface, JapaneseLanguageFontIsTwelvePixels) {
    FontList fonts = EveryFont();
    // EveryFont lists this face under Shift-JIS only; here it is added to the default set as well,
    // so that the language font counts as installed.
    fonts[CFontTypeface::kDefaultCharset].append(kGothic);
    const util::FontCandidate font =
        LanguageFont("*Language,Japanese\r\n*Font,MS UI Gothic\r\n", fonts);
    EXPECT_EQ(font.face, kGothic);
    EXPECT_EQ(font.height, 12);
}

TEST(FontTypeface, CreatesPointSizeForDefaultRoleAndPixelSizeForOthers) {
    const CFontTypeface typeface(Fake(EveryFont()));
    QFont font;
    ASSERT_TRUE(typeface.CreateFont(font, CFontTypeface::kRoleDefault));
    EXPECT_EQ(font.family(), "Arial");
    // The candidate's height of 83 is in tenths of a point: 83 / 10 = 8.3.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.3);

    // The same QFont is used again, so the pixel size and family of this role must replace the
    // point size and Arial left by the first call.
    ASSERT_TRUE(typeface.CreateFont(font, CFontTypeface::kRoleFixedPitch));
    EXPECT_EQ(font.family(), "Courier");
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.fixedPitch());
    EXPECT_EQ(font.styleHint(), QFont::TypeWriter);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
}

TEST(FontTypeface, NoInstalledFaceLeavesTheFontUntouched) {
    // With no family in any character set, even the roles that fell back to another face above
    // find nothing.
    const CFontTypeface typeface(Fake({}));
    QFont font(QStringLiteral("Keep"), 5);
    const QFont before = font;
    for (const int role : {0, 1, 2, 3, 4, 5, 6}) {
        EXPECT_FALSE(typeface.CreateFont(font, role)) << role;
    }
    EXPECT_EQ(font, before);
}

TEST(FontTypeface, AnyFixedPitchFaceOfTheRealDatabaseIsFixedPitch) {
    // Qt's own font list; whichever role 1 candidate wins, the font Qt matches is fixed pitch.
    const CFontTypeface typeface;
    const int index = typeface.FindInstalledFace(CFontTypeface::kRoleFixedPitch);
    ASSERT_GE(index, 0);
    QFont font;
    ASSERT_TRUE(typeface.CreateFont(font, CFontTypeface::kRoleFixedPitch));
    // Which candidate wins depends on the fonts of the machine, so the expected size is read from
    // the winner.
    EXPECT_EQ(font.pixelSize(),
              typeface.Candidates(CFontTypeface::kRoleFixedPitch)[static_cast<std::size_t>(index)]
                  .height);
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
}

TEST(FontTypeface, WindowsFacesResolveToTheirInstalledStandIns) {
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
        GTEST_SKIP() << "fonts-liberation is not installed";
    }
    const CFontTypeface typeface;
    EXPECT_EQ(typeface.FindInstalledFace(CFontTypeface::kRoleDefault), 0);
    QFont font;
    ASSERT_TRUE(typeface.CreateFont(font, CFontTypeface::kRoleDefault));
    // QFont::family() would give the name asked for; QFontInfo tells which family was really
    // matched.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

}  // namespace
