// How screen cells look on a terminal: the colours a cell attribute becomes for the kind of
// colour the terminal offers, and the characters a code-page cell is sent as. Pure functions,
// so that the terminal console's choices can be checked without a terminal.
#pragma once

#include <cstdint>
#include <string>

namespace vellor {

enum class Palette { Mono, Ansi8, Ansi16, Xterm256, Direct };

// The kind of colour to draw with. colors is the terminal description's count (0 or less when
// it has none); colorterm and noColor are the COLORTERM and NO_COLOR variables (null when unset).
// A COLORTERM of "truecolor" or "24bit" asks for exact colours on any colour terminal that takes
// standard colour sequences (ecma48Colors).
Palette choosePalette(int colors, bool ecma48Colors, const char* colorterm, const char* noColor);
bool colortermOffersDirect(const char* colorterm);

// DOS colour numbers have blue in bit 0 and red in bit 2; ANSI the other way round.
int ansiOf(int dos);
// The VGA text palette as 0xRRGGBB, and the nearest xterm 256-colour index, by DOS colour.
uint32_t vgaRgb(int dos);
int xterm256Of(int dos);

// What a cell attribute shows as. Colours are in the palette's terms: a terminal colour index,
// or 0xRRGGBB for Palette::Direct; -1 leaves the terminal's own colour.
struct CellStyle {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    bool operator==(const CellStyle&) const = default;
};

struct CellLook {
    CellStyle style;
    bool blank = false;  // shows nothing (black on black on a monochrome adapter)
};
CellLook cellLookFor(uint8_t attr, Palette palette);

// The characters a cell is sent as. In a UTF-8 locale the code page's own picture; otherwise
// plain ASCII, or for line drawing, shades, blocks, arrows and a few symbols the letter of the
// terminal's alternate (line-drawing) character set, with text as the stand-in where the
// terminal lacks that letter.
struct CellGlyph {
    std::string text;
    char lineDrawing = 0;
};
CellGlyph glyphFor(uint8_t ch, bool utf8);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace vellor
