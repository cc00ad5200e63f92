/*
 * Checks the code-page string helpers: case folding that also covers accented letters, case-free
 * comparison built on it, and helpers for numbers, repeats and length limits.
 */
#include "platform/strings.h"

#include <gtest/gtest.h>

namespace vellor {
namespace {

TEST(StringsTest, UpcaseFoldsAccentedLettersOfTheCodePage) {
    struct Case {
        uint8_t lower;
        uint8_t upper;
    };
    // Letters with a capital in the code page fold to it, some without one fold to the plain ASCII
    // capital, and non-letters stay as they are.
    const Case cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'1', '1'},   {0x84, 0x8E}, {0x81, 0x9A},
        {0x82, 0x90}, {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
        {0x85, 'A'},  {0x8A, 'E'},  {0xA2, 'O'},  {0x98, 'Y'},  {0xE1, 0xE1}, {0xB3, 0xB3},
    };
    for (const Case& c : cases) EXPECT_EQ(upcase(c.lower), c.upper) << std::hex << int(c.lower);
    EXPECT_EQ(stUpcase("dir \x84\x94"), "DIR \x8E\x99");
}

TEST(StringsTest, CompareNoCase) {
    EXPECT_EQ(compareNoCase("Copy", "COPY"), 0);
    EXPECT_TRUE(equalNoCase("m\x84rz", "M\x8ERZ"));  // a-umlaut against A-umlaut
    EXPECT_LT(compareNoCase("copy", "DIR"), 0);
    EXPECT_GT(compareNoCase("dir", "Copy"), 0);
    // A string that is a prefix of a longer one compares below it.
    EXPECT_LT(compareNoCase("dir", "DIRS"), 0);
    EXPECT_GT(compareNoCase("dirs", "DIR"), 0);
    EXPECT_EQ(compareNoCase("", ""), 0);
    EXPECT_FALSE(equalNoCase("\x84", "A"));
}

TEST(StringsTest, NumbersAndRepeats) {
    EXPECT_EQ(longToStr(0), "0");
    EXPECT_EQ(longToStr(8220), "8220");
    EXPECT_EQ(longToStr(-15), "-15");
    EXPECT_EQ(charStr('\xC4', 3), "\xC4\xC4\xC4");
    EXPECT_EQ(charStr('x', 0), "");
    // A negative count gives an empty string, and limitString cuts to 255 characters when no limit
    // is given.
    EXPECT_EQ(charStr('x', -2), "");
    EXPECT_EQ(limitString(std::string(300, 'a')).size(), 255u);
    EXPECT_EQ(limitString("abc", 2), "ab");
    EXPECT_EQ(limitString("abc"), "abc");
}

}  // namespace
}  // namespace vellor
