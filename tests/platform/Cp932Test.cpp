#include <gtest/gtest.h>

#include <string>

#include "platform/Cp932.h"

namespace {

std::string AllBytes() {
    std::string bytes;
    for (int byte = 0; byte < 0x100; ++byte) {
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

TEST(Cp932, DecodesAsciiKanaAndDoubleByteCharacters) {
    EXPECT_EQ(Cp932::ToUnicode("ZTR-5K"), QStringLiteral("ZTR-5K"));
    EXPECT_EQ(Cp932::ToUnicode("\xB1"), QString(QChar(0xFF71)));  // half-width katakana A
    EXPECT_EQ(Cp932::ToUnicode("\x82\xA0\x81\x40"), QStringLiteral("あ　"));
    EXPECT_EQ(Cp932::FromUnicode(u"あ　"), std::string("\x82\xA0\x81\x40"));
}

// Each end of the two trail-byte ranges (0x40-0x7E, 0x80-0xFC) makes a character with its lead
// byte; 0x7F makes none, and the two bytes stand alone.
TEST(Cp932, EachEndOfTheTrailByteRangesMakesACharacter) {
    struct Case {
        const char* bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {"\x81\x40", "\u3000"},  // the ideographic space
        {"\x83\x7E", "\u30DF"},  // ミ
        {"\x83\x80", "\u30E0"},  // ム
        {"\x89\x80", "\u5712"},  // 園
        {"\x88\xFC", "\u852D"},  // 蔭
    };
    for (const Case& c : cases) {
        const QString character = QString::fromUtf8(c.utf8);
        EXPECT_EQ(Cp932::ToUnicode(c.bytes), character) << c.utf8;
        EXPECT_EQ(Cp932::FromUnicode(character), c.bytes) << c.utf8;
    }
    EXPECT_EQ(Cp932::ToUnicode("\x81\x7F").size(), 2);
}

TEST(Cp932, EveryByteSequenceComesBackUnchanged) {
    // Unmapped single bytes, a lead byte at the end, a lead byte before a non-trail byte, and
    // every single byte value in a row.
    const std::string cases[] = {
        "\x80\xA0\xFD\xFE\xFF", "abc\x82", "\x82\x20x", "\x81\x7F", AllBytes(),
        std::string(3, '\0'),
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(Cp932::FromUnicode(Cp932::ToUnicode(bytes)), bytes);
    }
}

TEST(Cp932, EveryDoubleByteCodeComesBackUnchanged) {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(Cp932::FromUnicode(Cp932::ToUnicode(bytes)), bytes) << lead << " " << trail;
        }
    }
}

TEST(Cp932, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Cp932::FromUnicode(u"a\u00E9b"), "a?b");
    EXPECT_EQ(Cp932::FromUnicode(QString::fromUtf8("x\xF0\x9F\x93\xBB")), "x?");  // one emoji
}

// Linux input methods and JIS-based tables give the first character of each pair where CP932
// (and Windows) has the second; both are stored as the one code, which reads back as the second.
TEST(Cp932, TheLinuxFormsOfSevenCharactersAreStoredAsTheirCp932Codes) {
    struct Case {
        char16_t linuxForm;
        char16_t cp932Form;
        const char* bytes;
    };
    const Case cases[] = {
        {u'\u301C', u'\uFF5E', "\x81\x60"}, {u'\u2212', u'\uFF0D', "\x81\x7C"},
        {u'\u2016', u'\u2225', "\x81\x61"}, {u'\u00A2', u'\uFFE0', "\x81\x91"},
        {u'\u00A3', u'\uFFE1', "\x81\x92"}, {u'\u00AC', u'\uFFE2', "\x81\xCA"},
        {u'\u2014', u'\u2015', "\x81\x5C"},
    };
    for (const Case& c : cases) {
        const QString linuxText = QString(QChar(c.linuxForm)) + u'a';
        const QString cp932Text = QString(QChar(c.cp932Form)) + u'a';
        const std::string bytes = std::string(c.bytes) + "a";
        EXPECT_EQ(Cp932::FromUnicode(linuxText), bytes) << int(c.linuxForm);
        EXPECT_EQ(Cp932::FromUnicode(cp932Text), bytes) << int(c.linuxForm);
        EXPECT_EQ(Cp932::ToUnicode(bytes), cp932Text) << int(c.linuxForm);
        EXPECT_EQ(Cp932::StoredForms(linuxText), cp932Text) << int(c.linuxForm);
    }
}

}  // namespace
