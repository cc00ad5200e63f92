#include "platform/terminal_style.h"

#include <array>
#include <cstring>

#include "platform/cp437.h"

namespace vellor {

namespace {

constexpr std::array<uint32_t, 16> kVgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// Nearest colours of the xterm 256-colour cube and grey ramp; none below 16, so that the
// terminal's theme cannot change them.
constexpr std::array<int, 16> kXterm256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                           240, 63, 83, 87, 203, 207, 227, 231};

// Which lines a box-drawing character of the code page connects, for 0xB3..0xDA:
// bit 0 up, 1 down, 2 left, 3 right. The alternate set has single lines only.
constexpr std::array<uint8_t, 0xDA - 0xB3 + 1> kBoxArms = {
    3,  7,  7,  7,  6,  6,  7,  3,  6,  5,  5,  5,  6,   // B3..BF
    9,  13, 14, 11, 12, 15, 11, 11, 9,  10, 13, 14, 11,  // C0..CC
    12, 15, 13, 13, 14, 14, 9,  9,  10, 10, 15, 15, 5,   // CD..D9
    10,                                                  // DA
};

// The alternate-set letter for a set of arms (VT100 line drawing).
char lineLetter(uint8_t arms) {
    switch (arms) {
        case 3:
            return 'x';  // vertical
        case 12:
            return 'q';  // horizontal
        case 10:
            return 'l';  // upper left corner
        case 6:
            return 'k';  // upper right corner
        case 9:
            return 'm';  // lower left corner
        case 5:
            return 'j';  // lower right corner
        case 11:
            return 't';  // tee pointing right
        case 7:
            return 'u';  // tee pointing left
        case 14:
            return 'w';  // tee pointing down
        case 13:
            return 'v';  // tee pointing up
        case 15:
            return 'n';  // crossing
        default:
            return 0;
    }
}

char lineDrawingFor(uint8_t ch) {
    if (ch >= 0xB3 && ch <= 0xDA) return lineLetter(kBoxArms[ch - 0xB3]);
    switch (ch) {
        case 0xB0:
        case 0xB1:
        case 0xB2:
            return 'a';  // shade
        case 0xDB:
            return '0';  // block
        case 0x18:
        case 0x1E:
            return '-';  // arrow up
        case 0x19:
        case 0x1F:
            return '.';  // arrow down
        case 0x1A:
        case 0x10:
            return '+';  // arrow right
        case 0x1B:
        case 0x11:
            return ',';  // arrow left
        case 0xF8:
            return 'f';  // degree
        case 0xF1:
            return 'g';  // plus-minus
        default:
            return 0;
    }
}

}  // namespace

bool colortermOffersDirect(const char* colorterm) {
    return colorterm &&
           (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

Palette choosePalette(int colors, bool ecma48Colors, const char* colorterm, const char* noColor) {
    if (noColor && *noColor) return Palette::Mono;
    if (colors < 8) return Palette::Mono;
    if (colors >= 0x1000000) return Palette::Direct;
    if (ecma48Colors && colortermOffersDirect(colorterm)) return Palette::Direct;
    if (colors >= 256) return Palette::Xterm256;
    if (colors >= 16) return Palette::Ansi16;
    return Palette::Ansi8;
}

int ansiOf(int dos) {
    return (dos & 8) | (dos & 2) | ((dos & 1) << 2) | ((dos & 4) >> 2);
}

uint32_t vgaRgb(int dos) {
    return kVgaRgb[static_cast<size_t>(dos & 15)];
}

int xterm256Of(int dos) {
    return kXterm256[static_cast<size_t>(dos & 15)];
}

CellLook cellLookFor(uint8_t attr, Palette palette) {
    CellLook look;
    CellStyle& s = look.style;
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    s.blink = (attr & 0x80) != 0;
    switch (palette) {
        case Palette::Mono:
            // A monochrome adapter: black on black is blank, black on grey reverse, blue
            // underlined, bright bold.
            if ((fg & 7) == 0 && bg == 0) look.blank = true;
            if (bg == 7 && (fg & 7) == 0) {
                s.reverse = true;
            } else if ((fg & 7) == 1) {
                s.underline = true;
            }
            s.bold = (fg & 8) != 0;
            break;
        case Palette::Ansi8:
            // Only eight colours: the bright half of the foregrounds by bold.
            s.bold = (fg & 8) != 0;
            s.fg = ansiOf(fg & 7);
            s.bg = ansiOf(bg);
            break;
        case Palette::Ansi16:
            s.fg = ansiOf(fg);
            s.bg = ansiOf(bg);
            break;
        case Palette::Xterm256:
            s.fg = xterm256Of(fg);
            s.bg = xterm256Of(bg);
            break;
        case Palette::Direct:
            s.fg = static_cast<int>(vgaRgb(fg));
            s.bg = static_cast<int>(vgaRgb(bg));
            break;
    }
    return look;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

CellGlyph glyphFor(uint8_t ch, bool utf8) {
    CellGlyph g;
    if (utf8) {
        appendUtf8(g.text, cp437ToUnicode(ch));
        return g;
    }
    g.text.push_back(cp437ToAscii(ch));
    g.lineDrawing = lineDrawingFor(ch);
    return g;
}

}  // namespace vellor
