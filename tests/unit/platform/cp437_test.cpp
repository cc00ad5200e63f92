#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace vellor {
namespace {

TEST(Cp437Test, EveryCodeHasAPrintableGlyphThatMapsBack) {
    std::set<char32_t> seen;
    // Code 0 is left out of the loop because it shows as a space. Code 0x20 already uses that
    // glyph, so a second use would fail the uniqueness check.
    for (int ch = 1; ch < 256; ++ch) {
        char32_t u = cp437ToUnicode(static_cast<uint8_t>(ch));
        EXPECT_GE(u, 0x20u) << ch;
        EXPECT_NE(u, 0x7Fu) << ch;
        EXPECT_TRUE(seen.insert(u).second) << "glyph used twice by " << ch;
        EXPECT_EQ(unicodeToCp437(u), ch) << ch;
    }
    EXPECT_EQ(cp437ToUnicode(0), U' ');
}

TEST(Cp437Test, GlyphsOfTheLowCodesAndSpecialCases) {
    struct Case {
        uint8_t ch;
        char32_t u;
    };
    const Case cases[] = {
        {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0F, U'\u263C'}, {0x10, U'\u25BA'},
        {0x18, U'\u2191'}, {0x1F, U'\u25BC'}, {0x7F, U'\u2302'}, {0xB0, U'\u2591'},
        {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'},
        {0xEE, U'\u03B5'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'},
        {0xFF, U'\u00A0'}, {0x84, U'\u00E4'}, {'A', U'A'},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437ToUnicode(c.ch), c.u) << std::hex << int(c.ch);
}

// Control codes typed as themselves, such as tab, map to their own byte. Greek small beta is taken
// as the look-alike glyph at 0xE1, and characters with no match return -1.
TEST(Cp437Test, InputAcceptsControlCodesLookAlikesAndRefusesTheRest) {
    EXPECT_EQ(unicodeToCp437(U'\x01'), 0x01);
    EXPECT_EQ(unicodeToCp437(U'\t'), 0x09);
    EXPECT_EQ(unicodeToCp437(U'\x7F'), 0x7F);
    EXPECT_EQ(unicodeToCp437(U' '), 0x20);
    EXPECT_EQ(unicodeToCp437(U'\u03B2'), 0xE1);
    EXPECT_EQ(unicodeToCp437(U'\u20AC'), -1);  // euro sign
    EXPECT_EQ(unicodeToCp437(U'\u4E2D'), -1);
}

TEST(Cp437Test, AsciiStandIns) {
    EXPECT_EQ(cp437ToAscii('A'), 'A');
    EXPECT_EQ(cp437ToAscii(0xC4), '-');
    EXPECT_EQ(cp437ToAscii(0xB3), '|');
    EXPECT_EQ(cp437ToAscii(0xC9), '+');
    EXPECT_EQ(cp437ToAscii(0x82), 'e');
    EXPECT_EQ(cp437ToAscii(0xDB), '#');
    EXPECT_EQ(cp437ToAscii(0x00), ' ');
    // Each of the 256 bytes, 0 and the box-drawing codes included, must give a printable ASCII
    // character from 0x20 to 0x7E.
    for (int ch = 0; ch < 256; ++ch) {
        char a = cp437ToAscii(static_cast<uint8_t>(ch));
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << ch;
    }
}

}  // namespace
}  // namespace vellor
