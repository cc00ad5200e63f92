/*
 * Turns terminal input into PC key words, with the scan code in the high byte and the character in
 * the low byte. Plain bytes take scan codes from kPrintableScan through asciiKeyWord, Alt chords
 * go through altKeyWord, named keys pick a modifier column of kNamed through namedKeyWord, and
 * other characters go through code page 437. decodeEscapeSequence sorts a whole sequence by its
 * introducer: a lone ESC, ESC plus one byte, SS3 ("ESC O") or CSI ("ESC ["). It then splits the
 * numbers with parseParams, names the key with tildeKey or letterKey, and reads modifiers with
 * modsFromParam. Mouse reports are decoded into the same DecodedSequence, which stays Unknown when
 * no word exists.
 */
#include "platform/keymap.h"

#include <array>
#include <vector>

#include "platform/cp437.h"

namespace vellor {

namespace {

// Scan code of the key that types each printable ASCII character (US layout), from 0x20.
constexpr std::array<uint8_t, 95> kPrintableScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};

// Puts the scan code in the high byte and the character in the low byte, so word(0x12, 0x34) is
// 0x1234; a character of 0 gives the key word of a key with no character.
uint16_t word(uint8_t scan, uint8_t ch) {
    return static_cast<uint16_t>((scan << 8) | ch);
}

// One kNamed entry. namedKeyWord returns exactly one column, so a chord like Ctrl+Shift gets the
// column of its highest-priority modifier.
struct NamedRow {
    uint16_t plain, shift, ctrl, alt;
};

// Word of each named key alone, with Shift, with Ctrl and with Alt, in NamedKey order.
constexpr std::array<NamedRow, 26> kNamed = {{
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x5200, 0x5200, 0x9200, 0xA200},  // Ins
    {0x5300, 0x5300, 0x9300, 0xA300},  // Del
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
}};

// The terminal's modifier parameter (1 = none, 2 = Shift, 3 = Alt, 5 = Ctrl, bit 3 = Meta).
int modsFromParam(int param) {
    // Missing, 0 and 1 all mean no modifier.
    if (param < 2) return 0;
    // After subtracting one, the low three bits line up with MODSHIFT, MODALT and MODCTRL, and
    // Meta (8) is folded into Alt. For example, 6 gives m=5, which is Shift|Ctrl, and 9 gives m=8,
    // which is MODALT.
    int m = param - 1;
    int mods = m & 7;
    if (m & 8) mods |= MODALT;
    return mods;
}

// Reads the numbers in s[from, to) separated by ';' or ':'. Other bytes such as '<' or '?' are
// skipped, and an empty field counts as 0. So "1;5" gives {1,5}, "1;" gives {1,0}, ";" gives {0,0}
// and "" gives {}.
std::vector<int> parseParams(const std::string& s, size_t from, size_t to) {
    std::vector<int> out;
    int cur = 0;
    bool any = false;
    for (size_t i = from; i < to; ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            // Digits stop adding once the value reaches 100000, so a long run of digits cannot
            // overflow int.
            if (cur < 100000) cur = cur * 10 + (c - '0');
            any = true;
        } else if (c == ';' || c == ':') {
            out.push_back(any ? cur : 0);
            cur = 0;
            any = false;
        }
    }
    // The last field is pushed only when it had digits or a separator came before it; this is how
    // an empty range yields an empty vector.
    if (any || !out.empty()) out.push_back(any ? cur : 0);
    return out;
}

// Maps the number in "CSI n ~" to a key. The F-key ranges add an offset to F1 or F6, which relies
// on F1..F12 being consecutive in NamedKey: 15 gives F1+4, which is F5. Numbers 16 and 22 and any
// unlisted number return false.
bool tildeKey(int code, NamedKey& key) {
    switch (code) {
        case 1:
        case 7:
            key = NamedKey::Home;
            return true;
        case 2:
            key = NamedKey::Ins;
            return true;
        case 3:
            key = NamedKey::Del;
            return true;
        case 4:
        case 8:
            key = NamedKey::End;
            return true;
        case 5:
            key = NamedKey::PgUp;
            return true;
        case 6:
            key = NamedKey::PgDn;
            return true;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            key = static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + code - 11);
            return true;
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            key = static_cast<NamedKey>(static_cast<int>(NamedKey::F6) + code - 17);
            return true;
        case 23:
            key = NamedKey::F11;
            return true;
        case 24:
            key = NamedKey::F12;
            return true;
        default:
            return false;
    }
}

// Final letters shared by the CSI and SS3 forms: the arrows, Home, End and F1..F4.
bool letterKey(char final, NamedKey& key) {
    switch (final) {
        case 'A':
            key = NamedKey::Up;
            return true;
        case 'B':
            key = NamedKey::Down;
            return true;
        case 'C':
            key = NamedKey::Right;
            return true;
        case 'D':
            key = NamedKey::Left;
            return true;
        case 'H':
            key = NamedKey::Home;
            return true;
        case 'F':
            key = NamedKey::End;
            return true;
        case 'P':
            key = NamedKey::F1;
            return true;
        case 'Q':
            key = NamedKey::F2;
            return true;
        case 'R':
            key = NamedKey::F3;
            return true;
        case 'S':
            key = NamedKey::F4;
            return true;
        default:
            return false;
    }
}

// A word of 0 means a PC keyboard has no such key, so the result stays Unknown and never becomes a
// key event with word 0.
DecodedSequence keyResult(uint16_t w) {
    DecodedSequence d;
    if (w != 0) {
        d.kind = DecodedSequence::Key;
        d.key = w;
    }
    return d;
}

// SGR form "ESC [ < b ; x ; y M/m": the parameters start after "ESC[<" and end before the final
// byte, and anything other than exactly three numbers gives Unknown.
DecodedSequence decodeMouse(const std::string& seq) {
    DecodedSequence d;
    if (seq.size() < 6) return d;
    char final = seq.back();
    if (final != 'M' && final != 'm') return d;
    std::vector<int> p = parseParams(seq, 3, seq.size() - 1);
    if (p.size() != 3) return d;
    d.kind = DecodedSequence::Mouse;
    d.button = p[0] & ~(4 | 8 | 16);  // drop the modifier bits
    d.x = p[1];
    d.y = p[2];
    // 'M' reports a press and 'm' a release.
    d.press = final == 'M';
    return d;
}

// Keys sent in the "CSI code ; modifiers u" form by terminals that report every key that way.
DecodedSequence decodeCsiU(const std::vector<int>& p) {
    // p[0] is the key's code and p[1], if present, the modifier parameter.
    if (p.empty()) return {};
    int code = p[0];
    int mods = p.size() > 1 ? modsFromParam(p[1]) : 0;
    switch (code) {
        // These four codes go through kNamed so that the modifier selects the column instead of a
        // plain control byte.
        case 9:
            return keyResult(namedKeyWord(NamedKey::Tab, mods));
        case 13:
            return keyResult(namedKeyWord(NamedKey::Enter, mods));
        case 27:
            return keyResult(namedKeyWord(NamedKey::Esc, mods));
        case 127:
            return keyResult(namedKeyWord(NamedKey::Backspace, mods));
        default:
            break;
    }
    // A code outside printable ASCII is kept only when no modifier is held; with any modifier it
    // gives 0, and so Unknown.
    if (code < 0x20 || code > 0x7E) return keyResult(mods == 0 ? unicodeKeyWord(code) : 0);
    uint8_t ch = static_cast<uint8_t>(code);
    // Alt takes priority over Ctrl and Shift.
    if (mods & MODALT) return keyResult(altKeyWord(ch));
    if (mods & MODCTRL) {
        // Ctrl turns a letter or '@'..'_' into its control byte: 'c' (0x63) gives 0x03, and '['
        // (0x5B) gives 0x1B, which asciiKeyWord treats as Esc. Ctrl with any other character is
        // Unknown.
        if (ch >= 'a' && ch <= 'z') return keyResult(asciiKeyWord(static_cast<uint8_t>(ch - 0x60)));
        if (ch >= '@' && ch <= '_') return keyResult(asciiKeyWord(static_cast<uint8_t>(ch - 0x40)));
        return {};
    }
    // Shift raises only lowercase letters, so 'a' with Shift becomes 'A', while other characters
    // pass through unchanged.
    if ((mods & MODSHIFT) && ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 0x20);
    return keyResult(asciiKeyWord(ch));
}

}  // namespace

uint16_t asciiKeyWord(uint8_t ch) {
    // The table starts at 0x20, so ch - 0x20 indexes it directly.
    if (ch >= 0x20 && ch <= 0x7E) return word(kPrintableScan[ch - 0x20], ch);
    switch (ch) {
        case 0x00:
            return 0x0300;  // Ctrl-@ (Ctrl-2, Ctrl-Space)
        case 0x08:
            return 0x0E08;
        case 0x09:
            return 0x0F09;
        case 0x0D:
            return 0x1C0D;
        case 0x1B:
            return 0x011B;
        case 0x1C:
            return 0x2B1C;
        case 0x1D:
            return 0x1B1D;
        case 0x1E:
            return 0x071E;
        case 0x1F:
            return 0x0C1F;
        case 0x7F:
            return 0x0E08;
        default:
            break;
    }
    // Ctrl-letter bytes take the scan code of their letter: 0x0A looks up 'j'. Bytes 0x08, 0x09
    // and 0x0D never get here because the switch above has already made them Backspace, Tab and
    // Enter. Bytes from 0x80 up give 0.
    if (ch >= 0x01 && ch <= 0x1A) return word(kPrintableScan['a' + ch - 1 - 0x20], ch);
    return 0;
}

uint16_t altKeyWord(uint8_t ch) {
    // Folds capitals to lowercase so that Alt-A and Alt-a give the same word.
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<uint8_t>(ch + 0x20);
    if (ch >= 'a' && ch <= 'z') return word(kPrintableScan[ch - 0x20], 0);
    // Digits 1 to 9 take consecutive scan codes: '3' gives 0x7A00. '0' has its own case below.
    if (ch >= '1' && ch <= '9') return word(static_cast<uint8_t>(0x78 + ch - '1'), 0);
    switch (ch) {
        case '0':
            return 0x8100;
        case '-':
            return 0x8200;
        case '=':
            return 0x8300;
        case '[':
        case ']':
        case ';':
        case '\'':
        case '`':
        case '\\':
        case ',':
        case '.':
        case '/':
            // Punctuation keeps the key's scan code from the printable table, but with character
            // 0, as every Alt word here has.
            return word(kPrintableScan[ch - 0x20], 0);
        case 0x7F:
        case 0x08:
            return 0x0E00;
        case 0x0D:
            return 0x1C00;
        case 0x09:
            return 0xA500;
        default:
            return 0;
    }
}

uint16_t namedKeyWord(NamedKey key, int mods) {
    size_t i = static_cast<size_t>(key);
    // Indexes kNamed by enum value; anything past the last row gives 0.
    if (i >= kNamed.size()) return 0;
    const NamedRow& r = kNamed[i];
    // Checked in the order Alt, Ctrl, Shift; see NamedRow.
    if (mods & MODALT) return r.alt;
    if (mods & MODCTRL) return r.ctrl;
    if (mods & MODSHIFT) return r.shift;
    return r.plain;
}

uint16_t unicodeKeyWord(char32_t cp) {
    if (cp < 0x80) return asciiKeyWord(static_cast<uint8_t>(cp));
    // A result below 0x80 counts as not in the code page, since ASCII was handled above. Otherwise
    // the code itself is the word.
    int c = unicodeToCp437(cp);
    return c < 0x80 ? 0 : static_cast<uint16_t>(c);
}

DecodedSequence decodeEscapeSequence(const std::string& seq) {
    if (seq.empty() || seq[0] != '\x1b') return {};
    // A lone ESC, and ESC ESC below, are the Esc key.
    if (seq.size() == 1) return keyResult(0x011B);
    char intro = seq[1];
    if (seq.size() == 2) {
        if (intro == '\x1b') return keyResult(0x011B);
        // ESC followed by one byte is an Alt chord: "\x1bx" gives altKeyWord('x').
        return keyResult(altKeyWord(static_cast<uint8_t>(intro)));
    }
    if (intro == 'O') {
        // SS3 form: "\x1bOP", optionally with a modifier digit ("\x1bO5P").
        char final = seq.back();
        // The modifier is the last number between 'O' and the final byte: "\x1bO5P" gives p={5},
        // which is Ctrl, so F1 takes its Ctrl column.
        std::vector<int> p = parseParams(seq, 2, seq.size() - 1);
        int mods = p.empty() ? 0 : modsFromParam(p.back());
        NamedKey key;
        if (final == 'M') return keyResult(namedKeyWord(NamedKey::Enter, mods));
        if (final >= 'a' && final <= 'd' && seq.size() == 3) {
            // rxvt: Ctrl with the arrows.
            static constexpr NamedKey arrows[] = {NamedKey::Up, NamedKey::Down, NamedKey::Right,
                                                  NamedKey::Left};
            // The index final - 'a' follows the order of the arrows array: 'a' is Up and 'd' is
            // Left.
            return keyResult(namedKeyWord(arrows[final - 'a'], MODCTRL));
        }
        if (letterKey(final, key)) return keyResult(namedKeyWord(key, mods));
        return {};
    }
    if (intro != '[') return {};
    // seq[2] exists because size is at least 3 here. '<' introduces an SGR mouse report.
    if (seq[2] == '<') return decodeMouse(seq);
    if (seq[2] == 'M' && seq.size() == 6) {
        // Old X10 form: button, column and row each as a byte plus 32.
        DecodedSequence d;
        // Each byte minus 32: the bytes ' ', '!', '!' give button 0 at column 1, row 1.
        int b = static_cast<uint8_t>(seq[3]) - 32;
        d.kind = DecodedSequence::Mouse;
        d.x = static_cast<uint8_t>(seq[4]) - 32;
        d.y = static_cast<uint8_t>(seq[5]) - 32;
        // Low bits of 3 mean a release, unless bit 64 is set. So b=3 is a release with button -1,
        // and b=64 counts as a press.
        d.press = (b & 3) != 3 || (b & 64) != 0;
        d.button = d.press ? (b & ~(4 | 8 | 16)) : -1;  // a release does not name its button
        return d;
    }
    // "\x1b[[A" through "\x1b[[E" give F1 to F5, again relying on consecutive F-keys.
    if (seq[2] == '[' && seq.size() == 4 && seq[3] >= 'A' && seq[3] <= 'E') {
        // Linux console function keys.
        return keyResult(
            namedKeyWord(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + seq[3] - 'A'), 0));
    }
    char final = seq.back();
    std::vector<int> p = parseParams(seq, 2, seq.size() - 1);
    NamedKey key;
    switch (final) {
        case '~':
        case '^':
        case '$':
        case '@': {
            // The first number picks the key and the optional second gives modifiers: "\x1b[5;5~"
            // is PgUp with Ctrl. Finals '^', '$' and '@' add Ctrl, Shift or both, so "\x1b[3^" is
            // Ctrl-Del.
            if (p.empty() || !tildeKey(p[0], key)) return {};
            int mods = p.size() > 1 ? modsFromParam(p[1]) : 0;
            if (final == '^') mods |= MODCTRL;
            if (final == '$') mods |= MODSHIFT;
            if (final == '@') mods |= MODCTRL | MODSHIFT;
            return keyResult(namedKeyWord(key, mods));
        }
        case 'Z':
            return keyResult(namedKeyWord(NamedKey::Tab, MODSHIFT));
        case 'u':
            return decodeCsiU(p);
        case 'a':
        case 'b':
        case 'c':
        case 'd': {
            // Only the bare three-byte forms "\x1b[a" to "\x1b[d" count; any parameters make them
            // Unknown.
            if (seq.size() != 3) return {};
            // rxvt: Shift with the arrows.
            static constexpr NamedKey arrows[] = {NamedKey::Up, NamedKey::Down, NamedKey::Right,
                                                  NamedKey::Left};
            return keyResult(namedKeyWord(arrows[final - 'a'], MODSHIFT));
        }
        default:
            break;
    }
    if (letterKey(final, key)) {
        // In "\x1b[1;5D" the second number (5, Ctrl) is the modifier. When only one number is
        // present, as in "\x1b[5D", that number is read as the modifier.
        int mods = p.size() > 1 ? modsFromParam(p[1]) : (p.size() == 1 ? modsFromParam(p[0]) : 0);
        return keyResult(namedKeyWord(key, mods));
    }
    return {};
}

}  // namespace vellor
