/*
 * Checks how a PC text attribute and a code-page character become terminal output. choosePalette
 * picks a colour depth from the colour count, the ecma48 flag, COLORTERM and NO_COLOR. cellLookFor
 * turns an attribute into a CellStyle for that palette and says whether the cell is blank.
 * glyphFor gives a UTF-8 picture, or a line-drawing letter with an ASCII fallback, and appendUtf8
 * encodes code points.
 */
#include "platform/terminal_style.h"

#include <gtest/gtest.h>

namespace vellor {
namespace {

TEST(TerminalStyleTest, PaletteFollowsTheTerminalColorTermAndNoColor) {
    struct Case {
        int colors;
        bool ecma48;
        const char* colorterm;
        const char* noColor;
        Palette want;
    };
    // -1 and 0 colours give Mono, 8 gives Ansi8, 16 and 88 give Ansi16, 256 gives Xterm256, and
    // 0x1000000 gives Direct. COLORTERM raises a count with colours to Direct only when it is
    // exactly truecolor or 24bit and ecma48 is true. A non-empty NO_COLOR forces Mono.
    const Case cases[] = {
        {-1, true, nullptr, nullptr, Palette::Mono},
        {0, true, "truecolor", nullptr, Palette::Mono},  // no colours at all
        {8, true, nullptr, nullptr, Palette::Ansi8},
        {16, true, nullptr, nullptr, Palette::Ansi16},
        {88, true, nullptr, nullptr, Palette::Ansi16},
        {256, true, nullptr, nullptr, Palette::Xterm256},
        {0x1000000, true, nullptr, nullptr, Palette::Direct},
        {256, true, "truecolor", nullptr, Palette::Direct},
        {256, true, "24bit", nullptr, Palette::Direct},
        {8, true, "truecolor", nullptr, Palette::Direct},
        {256, true, "TrueColor", nullptr, Palette::Xterm256},  // only the two spellings
        {256, true, "yes", nullptr, Palette::Xterm256},
        {256, true, "", nullptr, Palette::Xterm256},
        {256, false, "truecolor", nullptr, Palette::Xterm256},  // codes of its own kind
        {256, true, "truecolor", "1", Palette::Mono},
        {0x1000000, true, nullptr, "", Palette::Direct},  // an empty NO_COLOR does not count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choosePalette(c.colors, c.ecma48, c.colorterm, c.noColor), c.want)
            << c.colors << " " << (c.colorterm ? c.colorterm : "-") << " "
            << (c.noColor ? c.noColor : "-");
    }
}

TEST(TerminalStyleTest, DosColoursSwapRedAndBlueForAnsi) {
    // Bits 0 and 2 swap, so DOS 1 becomes ANSI 4 and 6 becomes 3, while the intensity bit 8 stays.
    const int want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(ansiOf(dos), want[dos]) << dos;
}

TEST(TerminalStyleTest, VgaColoursAndTheirXtermNeighbours) {
    const uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    // Each VGA colour maps to an xterm index of 16 or more, in the fixed colour cube and grey
    // ramp, never to the 16 colours a theme may redefine.
    const int xterm[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int dos = 0; dos < 16; ++dos) {
        EXPECT_EQ(vgaRgb(dos), rgb[dos]) << dos;
        EXPECT_EQ(xterm256Of(dos), xterm[dos]) << dos;
        EXPECT_GE(xterm256Of(dos), 16) << "the terminal's theme must not change colour " << dos;
    }
}

TEST(TerminalStyleTest, CellAttributesInEachPalette) {
    struct Case {
        uint8_t attr;
        Palette palette;
        CellStyle want;
        bool blank;
    };
    auto style = [](int fg, int bg, bool bold = false, bool blink = false, bool reverse = false,
                    bool underline = false) {
        return CellStyle{fg, bg, bold, blink, reverse, underline};
    };
    // 0x1E is background 1 and foreground 0xE. Direct gives their VGA colours, Xterm256 gives 227
    // and 19, and Ansi16 gives ansiOf values 11 and 4. Ansi8 drops the intensity bit to get 3 and
    // sets bold. In 0xB6, bit 0x80 sets blink over background 3 and foreground 6.
    const Case cases[] = {
        // Yellow on blue, the topic text.
        {0x1E, Palette::Direct, style(0xFFFF55, 0x0000AA), false},
        {0x1E, Palette::Xterm256, style(227, 19), false},
        {0x1E, Palette::Ansi16, style(11, 4), false},
        {0x1E, Palette::Ansi8, style(3, 4, true), false},
        // Brown on cyan with the blink bit.
        {0xB6, Palette::Direct, style(0xAA5500, 0x00AAAA, false, true), false},
        {0xB6, Palette::Xterm256, style(130, 37, false, true), false},
        {0xB6, Palette::Ansi8, style(3, 6, false, true), false},
        // Black on black shows on colour screens, not on a monochrome one.
        {0x00, Palette::Xterm256, style(16, 16), false},
        {0x00, Palette::Mono, style(-1, -1), true},
        {0x08, Palette::Mono, style(-1, -1, true), true},
        {0x07, Palette::Mono, style(-1, -1), false},
        {0x0F, Palette::Mono, style(-1, -1, true), false},
        {0x70, Palette::Mono, style(-1, -1, false, false, true), false},
        {0x78, Palette::Mono, style(-1, -1, true, false, true), false},
        {0x01, Palette::Mono, style(-1, -1, false, false, false, true), false},
        {0x09, Palette::Mono, style(-1, -1, true, false, false, true), false},
        {0x87, Palette::Mono, style(-1, -1, false, true), false},
        {0x1E, Palette::Mono, style(-1, -1, true), false},
    };
    // In Mono both colours stay -1. The intensity bit gives bold, background 7 over foreground 0
    // gives reverse, foreground 1 gives underline, and bit 0x80 gives blink. Black on black (0x00,
    // 0x08) is blank, and 0x1E shows only as bold.
    for (const Case& c : cases) {
        CellLook look = cellLookFor(c.attr, c.palette);
        EXPECT_EQ(look.style, c.want) << std::hex << int(c.attr) << " palette " << int(c.palette);
        EXPECT_EQ(look.blank, c.blank) << std::hex << int(c.attr);
    }
}

TEST(TerminalStyleTest, Utf8LocalesGetTheCodePagePictures) {
    struct Case {
        uint8_t ch;
        const char* want;
    };
    // Control and high bytes get their code-page pictures in UTF-8, 0x00 becomes a space, and
    // lineDrawing stays 0.
    const Case cases[] = {
        {0x00, " "},      {'A', "A"},       {0x01, "\u263A"}, {0x1A, "\u2192"}, {0x7F, "\u2302"},
        {0xB3, "\u2502"}, {0xC9, "\u2554"}, {0xCD, "\u2550"}, {0xB1, "\u2592"}, {0xDB, "\u2588"},
        {0xE1, "\u00DF"}, {0xFA, "\u00B7"}, {0xFE, "\u25A0"}, {0xFF, "\u00A0"}, {0x82, "\u00E9"},
    };
    for (const Case& c : cases) {
        CellGlyph g = glyphFor(c.ch, true);
        EXPECT_EQ(g.text, c.want) << std::hex << int(c.ch);
        EXPECT_EQ(g.lineDrawing, 0) << std::hex << int(c.ch);
    }
}

TEST(TerminalStyleTest, OtherLocalesGetLineDrawingOrAscii) {
    struct Case {
        uint8_t ch;
        char lineDrawing;
        char text;
    };
    // lineDrawing holds the DEC special graphics letter for the shape, such as q for horizontal
    // and x for vertical lines, next to an ASCII text to fall back on. Characters with no such
    // letter give 0 and ASCII only.
    const Case cases[] = {
        {0xB3, 'x', '|'}, {0xBA, 'x', '|'}, {0xC4, 'q', '-'}, {0xCD, 'q', '='}, {0xDA, 'l', '+'},
        {0xC9, 'l', '+'}, {0xBF, 'k', '+'}, {0xC0, 'm', '+'}, {0xD9, 'j', '+'}, {0xC3, 't', '+'},
        {0xB4, 'u', '+'}, {0xC2, 'w', '+'}, {0xC1, 'v', '+'}, {0xC5, 'n', '+'}, {0xCE, 'n', '+'},
        {0xB0, 'a', '#'}, {0xB2, 'a', '#'}, {0xDB, '0', '#'}, {0x18, '-', '^'}, {0x19, '.', 'v'},
        {0x1A, '+', '>'}, {0x1B, ',', '<'}, {0x1E, '-', '^'}, {0x10, '+', '>'}, {0xF8, 'f', 'o'},
        {0xF1, 'g', '+'}, {'A', 0, 'A'},    {0x00, 0, ' '},   {0x82, 0, 'e'},   {0xDC, 0, '#'},
    };
    for (const Case& c : cases) {
        CellGlyph g = glyphFor(c.ch, false);
        EXPECT_EQ(g.lineDrawing, c.lineDrawing) << std::hex << int(c.ch);
        EXPECT_EQ(g.text, std::string(1, c.text)) << std::hex << int(c.ch);
    }
}

TEST(TerminalStyleTest, Utf8Encoding) {
    std::string out;
    appendUtf8(out, U'A');
    appendUtf8(out, U'\u00E9');
    appendUtf8(out, U'\u2554');
    appendUtf8(out, U'\U0001F600');
    // The byte count follows the range: 'A' takes one byte, U+00E9 two, U+2554 three and U+1F600
    // four.
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace vellor
