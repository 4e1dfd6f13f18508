#include <gtest/gtest.h>

#include "model/FullWidthText.h"

namespace {

TEST(FullWidthText, PrintableAsciiBecomesFullWidthAndTheRestPasses) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& test : {
             Case{"  1", "\x81\x40\x81\x40\x82\x50"},
             Case{"CH 9", "\x82\x62\x82\x67\x81\x40\x82\x58"},
             Case{"az~", "\x82\x81\x82\x9A\x81\x60"},
             Case{"\x8C\xC4\x8F\x6F"
                  "1",
                  "\x8C\xC4\x8F\x6F\x82\x50"},  // double-byte stays
             Case{"\xB1\x7F", "\xB1\x7F"},      // half-width kana and DEL pass
             Case{"", ""},
         }) {
        EXPECT_EQ(CFullWidthText::Convert(test.text), test.expected) << test.text;
    }
    // A lead byte at the very end stays one byte.
    EXPECT_EQ(CFullWidthText::Convert(std::string("A\x82", 2)), std::string("\x82\x60\x82", 3));
}

}  // namespace
