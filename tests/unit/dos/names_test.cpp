// The file-name rules, wildcard matching, paths, dates and the text screen.
#include "dos/names.h"

#include <gtest/gtest.h>

#include "dos/text_screen.h"

namespace vellor::dos {
namespace {

// Each case gives an input, whether wildcards are allowed and the expected name; an empty result
// means the name is rejected. For example, "holidaypics.text" keeps 8 base and 3 extension
// characters and is upper-cased to HOLIDAYP.TEX. The punctuation name has no dot, so only its
// first 8 characters are kept. Bytes above 0x7F pass through unchanged.
TEST(Names, NormalizedToEightDotThree) {
    struct Case {
        const char* in;
        bool wild;
        const char* out;
    };
    const Case cases[] = {
        {"aunt.txt", false, "AUNT.TXT"},
        {"holidaypics.text", false, "HOLIDAYP.TEX"},
        {"README", false, "README"},
        {"a.b.c", false, ""},
        {".txt", false, ""},
        {"a+b", false, ""},
        {"a b", false, ""},
        {"sum[1]", false, ""},
        {"*.txt", false, ""},
        {"*.txt", true, "*.TXT"},
        {"plan?.*", true, "PLAN?.*"},
        {"_-!#$%&'()@^~{}`", false, "_-!#$%&'"},
        {"\x82t\x82.doc", false, "\x82T\x82.DOC"},
        {"..", false, ".."},
        {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizeName(c.in, c.wild), c.out) << c.in;
}

// A pattern without a dot matches only names without an extension, so "*" fits README but not
// AUNT.TXT. A trailing "?" may match nothing (PLAN.DOC) but not two characters (PLANXX.DOC).
// "A*.T?" rejects AUNT.TXT because T? covers at most two extension characters.
TEST(Names, Wildcards) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"AUNT.TXT", "*.TXT", true},   {"AUNT.TXT", "*.*", true},
        {"README", "*.*", true},       {"README", "*", true},
        {"AUNT.TXT", "*", false},      {"PLANS.DOC", "PLAN?.*", true},
        {"PLAN.DOC", "PLAN?.*", true}, {"PLANXX.DOC", "PLAN?.*", false},
        {"BANK.TXT", "*N.TXT", true},  {"AUNT.TXT", "A*.T?", false},
        {"AUNT.TX", "A*.T?", true},    {"AUNT.TXT", "AUNT.TXT", true},
        {"AUNT.TXT", "AUNT", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
    }
}

TEST(Names, NewNamesFromPatterns) {
    EXPECT_EQ(applyPattern("AUNT.TXT", "*.BAK"), "AUNT.BAK");
    EXPECT_EQ(applyPattern("PLANS.DOC", "????X.*"), "PLANX.DOC");
    EXPECT_EQ(applyPattern("README", "*.TXT"), "README.TXT");
    EXPECT_EQ(applyPattern("A.TXT", "NEW.*"), "NEW.TXT");
}

// Device names are found in any case and with any extension; NULL and LPT4 are ordinary names.
TEST(Names, DeviceNames) {
    for (const char* d : {"CON", "con", "PRN", "NUL.TXT", "LPT1", "COM2", "AUX"}) {
        EXPECT_TRUE(isDeviceName(d)) << d;
    }
    for (const char* d : {"CONFIG.SYS", "NULL", "LPT4"}) EXPECT_FALSE(isDeviceName(d)) << d;
}

// With C as the current drive, ".." climbs one level per step. A third climb from C:\WORK\LETTERS
// goes past the root and is InvalidPath. Long parts are cut to 8 characters, and a wildcard is
// allowed only in the last part.
TEST(Paths, ResolvedAgainstTheCurrentDirectories) {
    std::vector<std::string> cwdC{"WORK", "LETTERS"};
    std::vector<std::string> cwdA{"GAMES"};
    // The resolver asks this callback for a drive's current directory; nullptr marks a missing
    // drive, so Q: is InvalidDrive.
    auto dirs = [&](char d) -> const std::vector<std::string>* {
        return d == 'C' ? &cwdC : d == 'A' ? &cwdA : nullptr;
    };
    struct Case {
        const char* in;
        PathError error;
        const char* out;
    };
    const Case cases[] = {
        {"", PathError::None, "C:\\WORK\\LETTERS"},
        {"..", PathError::None, "C:\\WORK"},
        {"..\\..", PathError::None, "C:\\"},
        {"..\\..\\..", PathError::InvalidPath, ""},
        {"\\", PathError::None, "C:\\"},
        {"\\DOS\\FORMAT.COM", PathError::None, "C:\\DOS\\FORMAT.COM"},
        {"a:", PathError::None, "A:\\GAMES"},
        {"A:\\", PathError::None, "A:\\"},
        {"A:MAP.TXT", PathError::None, "A:\\GAMES\\MAP.TXT"},
        {".\\MAY.TXT", PathError::None, "C:\\WORK\\LETTERS\\MAY.TXT"},
        {"Q:\\", PathError::InvalidDrive, ""},
        {"1:", PathError::InvalidDrive, ""},
        {"\\*\\X", PathError::InvalidPath, ""},
        {"A\\\\B", PathError::InvalidPath, ""},
        {"verylongname\\x", PathError::None, "C:\\WORK\\LETTERS\\VERYLONG\\X"},
        {"*.TXT", PathError::None, "C:\\WORK\\LETTERS\\*.TXT"},
    };
    for (const auto& c : cases) {
        ResolvedPath p;
        EXPECT_EQ(resolvePath(c.in, 'C', dirs, p), c.error) << c.in;
        if (c.error == PathError::None) {
            EXPECT_EQ(pathText(p.drive, p.parts), c.out) << c.in;
        }
        // valid turns false only for InvalidPath; a bad drive leaves it true.
        EXPECT_EQ(p.valid, c.error != PathError::InvalidPath) << c.in;
    }
}

TEST(Dates, FormattedAndParsed) {
    EXPECT_EQ(formatDate(packDate(1994, 5, 2)), "05-02-94");
    EXPECT_EQ(formatTime(packTime(9, 15, 0)), " 9:15a");
    EXPECT_EQ(formatTime(packTime(16, 40, 0)), " 4:40p");
    // Hour 0 prints as 12 with a, and hour 12 prints as 12 with p.
    EXPECT_EQ(formatTime(packTime(0, 5, 0)), "12:05a");
    EXPECT_EQ(formatTime(packTime(12, 0, 0)), "12:00p");
    EXPECT_EQ(parseDate("5-2-1994"), packDate(1994, 5, 2));
    EXPECT_EQ(parseDate("02/29/96"), packDate(1996, 2, 29));
    // 29 February parses in 1996 but not in 1993, which is no leap year.
    EXPECT_EQ(parseDate("02-29-93"), std::nullopt);
    EXPECT_EQ(parseDate("13-01-93"), std::nullopt);
    EXPECT_EQ(parseDate("1-1"), std::nullopt);
    EXPECT_EQ(parseDate("a-b-c"), std::nullopt);
    EXPECT_EQ(parseTime("10:15a"), packTime(10, 15, 0));
    EXPECT_EQ(parseTime("12:30a"), packTime(0, 30, 0));
    EXPECT_EQ(parseTime("4:40p"), packTime(16, 40, 0));
    EXPECT_EQ(parseTime("23:59:58"), packTime(23, 59, 58));
    // An hour above 12 with a p suffix is rejected, and so is 24 in the 24-hour form.
    EXPECT_EQ(parseTime("13:00p"), std::nullopt);
    EXPECT_EQ(parseTime("24:00"), std::nullopt);
    EXPECT_EQ(parseTime(""), std::nullopt);
}

TEST(TextScreen, WritesWrapsAndScrolls) {
    TextScreen t(10, 3);
    EXPECT_EQ(t.at(0, 0), ' ');
    t.write("0123456789AB");
    EXPECT_EQ(t.rowText(0), "0123456789");
    EXPECT_EQ(t.rowText(1), "AB");
    EXPECT_EQ(t.cursorRow(), 1);
    EXPECT_EQ(t.cursorColumn(), 2);
    // The empty line moves the cursor to row 2. Ending "last" then needs a fourth row, so the
    // screen scrolls once and the top row is lost.
    t.writeLine("");
    t.writeLine("last");
    EXPECT_EQ(t.rowText(0), "AB");
    EXPECT_EQ(t.rowText(1), "last");
    EXPECT_EQ(t.rowText(2), "");
    EXPECT_EQ(t.scrolled(), 1u);
    t.put('\xC4');
    // The cell must read back as 0xC4, not as a negative char value.
    EXPECT_EQ(t.at(2, 0), 0xC4);
    EXPECT_EQ(t.at(-1, 0), ' ');
    EXPECT_EQ(t.at(0, 10), ' ');
    t.clear();
    EXPECT_EQ(t.rowText(1), "");
    EXPECT_EQ(t.cursorRow(), 0);
    TextScreen tiny(0, 0);  // clamped to one cell, which scrolls away as soon as it is written
    tiny.write("xyz");
    EXPECT_EQ(tiny.columns(), 1);
    EXPECT_EQ(tiny.rowText(0), "");
    EXPECT_EQ(tiny.scrolled(), 3u);
}

}  // namespace
}  // namespace vellor::dos
