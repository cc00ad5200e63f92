/*
 * Checks the tables that turn terminal input into 16-bit key words, with the scan code in the high
 * byte and the character in the low byte, as 'a' gives 0x1E61. asciiKeyWord handles single bytes
 * and namedKeyWord handles function and cursor keys with modifiers. altKeyWord and unicodeKeyWord
 * cover Alt and non-ASCII characters, and decodeEscapeSequence parses whole sequences, mouse
 * reports included. A result of 0 or Unknown means the input is ignored.
 */
#include "platform/keymap.h"

#include <gtest/gtest.h>

#include <string>

namespace vellor {
namespace {

// A control byte keeps its value in the low byte and takes the scan code of its letter: 0x01 gives
// 0x1E01, just as 'a' gives 0x1E61. DEL 0x7F is read as backspace 0x0E08, and NUL becomes 0x0300.
TEST(KeyMapTest, OrdinaryBytes) {
    struct Case {
        uint8_t ch;
        uint16_t word;
    };
    const Case cases[] = {
        {'y', 0x1579},  {'Y', 0x1559},  {'n', 0x316E},  {'N', 0x314E},  {'a', 0x1E61},
        {'A', 0x1E41},  {'!', 0x0221},  {' ', 0x3920},  {'1', 0x0231},  {'0', 0x0B30},
        {'@', 0x0340},  {'~', 0x297E},  {'|', 0x2B7C},  {'?', 0x353F},  {'_', 0x0C5F},
        {'+', 0x0D2B},  {'"', 0x2822},  {'{', 0x1A7B},  {0x0D, 0x1C0D}, {0x1B, 0x011B},
        {0x09, 0x0F09}, {0x08, 0x0E08}, {0x7F, 0x0E08}, {0x0A, 0x240A}, {0x01, 0x1E01},
        {0x0B, 0x250B}, {0x11, 0x1011}, {0x1A, 0x2C1A}, {0x1C, 0x2B1C}, {0x1D, 0x1B1D},
        {0x1E, 0x071E}, {0x1F, 0x0C1F}, {0x00, 0x0300},
    };
    for (const Case& c : cases) EXPECT_EQ(asciiKeyWord(c.ch), c.word) << std::hex << int(c.ch);
    // A byte from 0x80 up is not a single key here and gives 0.
    EXPECT_EQ(asciiKeyWord(0x80), 0);
}

// Function and cursor keys have 0 in the low byte. Shift, Ctrl and Alt move F1 to F10 into
// separate ranges, so F1 at 0x3B00 becomes 0x5400, 0x5E00 and 0x6800. Shift on a cursor key such
// as Left leaves it unchanged.
TEST(KeyMapTest, NamedKeysWithModifiers) {
    struct Case {
        NamedKey key;
        int mods;
        uint16_t word;
    };
    const Case cases[] = {
        {NamedKey::F1, 0, 0x3B00},          {NamedKey::F10, 0, 0x4400},
        {NamedKey::F1, MODSHIFT, 0x5400},   {NamedKey::F10, MODSHIFT, 0x5D00},
        {NamedKey::F1, MODCTRL, 0x5E00},    {NamedKey::F10, MODCTRL, 0x6700},
        {NamedKey::F1, MODALT, 0x6800},     {NamedKey::F10, MODALT, 0x7100},
        {NamedKey::F11, 0, 0x8500},         {NamedKey::F12, 0, 0x8600},
        {NamedKey::Tab, MODSHIFT, 0x0F00},  {NamedKey::Home, 0, 0x4700},
        {NamedKey::Up, 0, 0x4800},          {NamedKey::PgUp, 0, 0x4900},
        {NamedKey::Left, 0, 0x4B00},        {NamedKey::Right, 0, 0x4D00},
        {NamedKey::End, 0, 0x4F00},         {NamedKey::Down, 0, 0x5000},
        {NamedKey::PgDn, 0, 0x5100},        {NamedKey::Ins, 0, 0x5200},
        {NamedKey::Del, 0, 0x5300},         {NamedKey::Left, MODCTRL, 0x7300},
        {NamedKey::Right, MODCTRL, 0x7400}, {NamedKey::End, MODCTRL, 0x7500},
        {NamedKey::PgDn, MODCTRL, 0x7600},  {NamedKey::Home, MODCTRL, 0x7700},
        {NamedKey::PgUp, MODCTRL, 0x8400},  {NamedKey::Up, MODCTRL, 0x8D00},
        {NamedKey::Down, MODCTRL, 0x9100},  {NamedKey::Enter, MODCTRL, 0x1C0A},
        {NamedKey::Left, MODSHIFT, 0x4B00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namedKeyWord(c.key, c.mods), c.word)
            << "key " << int(c.key) << " mods " << c.mods;
}

// Alt with a letter keeps the letter's scan code and clears the character, in either case. Digits
// 1 to 9 and then 0 run from 0x7800 to 0x8100, and punctuation gives 0.
TEST(KeyMapTest, AltWithCharacters) {
    EXPECT_EQ(altKeyWord('a'), 0x1E00);
    EXPECT_EQ(altKeyWord('X'), 0x2D00);
    EXPECT_EQ(altKeyWord('1'), 0x7800);
    EXPECT_EQ(altKeyWord('9'), 0x8000);
    EXPECT_EQ(altKeyWord('0'), 0x8100);
    EXPECT_EQ(altKeyWord('!'), 0);
}

// A non-ASCII character in code page 437 comes back as its byte alone, 0x82 for e acute, with no
// scan code. ASCII gives its ordinary key word.
TEST(KeyMapTest, CharactersBeyondAscii) {
    EXPECT_EQ(unicodeKeyWord(U'\u00E9'), 0x0082);  // e acute
    EXPECT_EQ(unicodeKeyWord(U'\u00FC'), 0x0081);
    EXPECT_EQ(unicodeKeyWord(U'q'), 0x1071);
    EXPECT_EQ(unicodeKeyWord(U'\u4E2D'), 0);  // not in the code page: ignored
}

// Covers both the CSI and SS3 forms, with the modifier after the semicolon: 2 for Shift, 3 for
// Alt, 5 for Ctrl. Esc followed by a letter is Alt with that letter, and a doubled Esc is one Esc.
// The CSI u form, a code point plus a modifier, maps like the plain key: 97;5u is Ctrl-a, 0x1E01.
TEST(KeyMapTest, EscapeSequencesOfCommonTerminals) {
    struct Case {
        const char* seq;
        uint16_t word;
    };
    const Case cases[] = {
        {"\x1b", 0x011B},       {"\x1bOP", 0x3B00},     {"\x1bOS", 0x3E00},
        {"\x1b[15~", 0x3F00},   {"\x1b[21~", 0x4400},   {"\x1b[23~", 0x8500},
        {"\x1b[24~", 0x8600},   {"\x1b[1;3P", 0x6800},  {"\x1b[21;3~", 0x7100},
        {"\x1b[1;2P", 0x5400},  {"\x1b[1;5P", 0x5E00},  {"\x1b[1;5D", 0x7300},
        {"\x1b[1;5C", 0x7400},  {"\x1b[1;5H", 0x7700},  {"\x1b[1;5F", 0x7500},
        {"\x1b[5;5~", 0x8400},  {"\x1b[6;5~", 0x7600},  {"\x1b[1;5A", 0x8D00},
        {"\x1b[1;5B", 0x9100},  {"\x1b[A", 0x4800},     {"\x1bOD", 0x4B00},
        {"\x1b[H", 0x4700},     {"\x1b[1~", 0x4700},    {"\x1b[4~", 0x4F00},
        {"\x1b[5~", 0x4900},    {"\x1b[6~", 0x5100},    {"\x1b[2~", 0x5200},
        {"\x1b[3~", 0x5300},    {"\x1b[Z", 0x0F00},     {"\x1b[a", 0x4800},
        {"\x1b[[A", 0x3B00},    {"\x1b[5^", 0x8400},    {"\x1bOd", 0x7300},
        {"\x1b[1;9D", 0x9B00},  {"\x1bx", 0x2D00},      {"\x1b\x1b", 0x011B},
        {"\x1bOM", 0x1C0D},     {"\x1b[13;5u", 0x1C0A}, {"\x1b[97;5u", 0x1E01},
        {"\x1b[97;3u", 0x1E00},
    };
    for (const Case& c : cases) {
        DecodedSequence d = decodeEscapeSequence(c.seq);
        // c.seq + 1 skips the leading Esc so the failure message stays readable.
        EXPECT_EQ(d.kind, DecodedSequence::Key) << c.seq + 1;
        EXPECT_EQ(d.key, c.word) << c.seq + 1;
    }
}

// Empty input, input not starting with Esc, unknown codes or parameters, and OSC or device-reply
// shapes all give Unknown rather than a key.
TEST(KeyMapTest, UnknownSequencesAreIgnored) {
    for (const char* seq : {"", "x", "\x1b[99~", "\x1b[1;5X", "\x1b]0;t", "\x1b[?1;2c"}) {
        EXPECT_EQ(decodeEscapeSequence(seq).kind, DecodedSequence::Unknown) << seq;
    }
}

// SGR reports give button, column and row in decimal, with M for a press and m for a release. The
// X10 form packs them as bytes offset by 32, so ' ' is button 0, and '/' and '(' are column 15 and
// row 8. Button value 3 ('#') is a release with no button.
TEST(KeyMapTest, MouseReports) {
    DecodedSequence d = decodeEscapeSequence("\x1b[<0;12;5M");
    EXPECT_EQ(d.kind, DecodedSequence::Mouse);
    EXPECT_EQ(d.button, 0);
    EXPECT_EQ(d.x, 12);
    EXPECT_EQ(d.y, 5);
    EXPECT_TRUE(d.press);
    d = decodeEscapeSequence("\x1b[<2;1;25m");
    EXPECT_EQ(d.button, 2);
    EXPECT_FALSE(d.press);
    d = decodeEscapeSequence("\x1b[M /(");  // X10: left press at column 15, row 8
    EXPECT_EQ(d.kind, DecodedSequence::Mouse);
    EXPECT_EQ(d.button, 0);
    EXPECT_EQ(d.x, 15);
    EXPECT_EQ(d.y, 8);
    EXPECT_TRUE(d.press);
    d = decodeEscapeSequence("\x1b[M#/(");
    EXPECT_FALSE(d.press);
    EXPECT_EQ(d.button, -1);
}

}  // namespace
}  // namespace vellor
