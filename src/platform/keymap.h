// Terminal input to PC key words (US layout): scan code in the high byte, character in the low
// byte, exactly as a PC keyboard BIOS delivers them.
#pragma once

#include <cstdint>
#include <string>

namespace vellor {

// Modifier bits, numbered as in the terminal's CSI parameter minus one.
inline constexpr int MODSHIFT = 1;
inline constexpr int MODALT = 2;
inline constexpr int MODCTRL = 4;

enum class NamedKey : uint8_t {
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    Tab,
    Enter,
    Esc,
    Backspace,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12
};

// Key word of a byte the terminal sends for an ordinary key (0x00..0x7F); 0 when none.
// 0x1B is Esc, 0x09 Tab, 0x0D Enter, 0x08 and 0x7F Backspace, 0x0A Ctrl-J.
uint16_t asciiKeyWord(uint8_t ch);
// Alt held with an ordinary character key (the terminal sends ESC before it); 0 when none.
uint16_t altKeyWord(uint8_t ch);
// Key word of a named key with modifiers; 0 when a PC keyboard has no word for it.
uint16_t namedKeyWord(NamedKey key, int mods);
// Key word of a character outside ASCII typed on the terminal: its code page 437 code with scan
// code 0, as a PC gives for a character entered by code; 0 when the code page lacks it.
uint16_t unicodeKeyWord(char32_t cp);

struct DecodedSequence {
    enum Kind : uint8_t { Unknown, Key, Mouse };
    Kind kind = Unknown;
    uint16_t key = 0;
    // Mouse (SGR form): button number as sent (0 left, 1 middle, 2 right, 64+ wheel), 1-based
    // terminal cell, press or release.
    int button = 0;
    int x = 0;
    int y = 0;
    bool press = false;
};

// Decodes an escape sequence as a terminal sends it ("\x1b[1;5D", "\x1bOP", "\x1b[24~",
// "\x1b[<0;12;5M", "\x1bx" for Alt-x, ...). Unknown sequences give kind Unknown.
DecodedSequence decodeEscapeSequence(const std::string& seq);

// Whether a byte ends a CSI sequence (the final byte).
inline bool isCsiFinal(uint8_t c) {
    return c >= 0x40 && c <= 0x7E;
}

}  // namespace vellor
