#include "platform/terminal_input.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>
#undef bell
#undef buttons

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/keymap.h"

namespace vellor {

namespace {

uint64_t nowMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// Whether the byte just read ends an escape sequence (the linux console's F1 is ESC [ [ A).
bool endsSequence(std::string_view seq) {
    const auto c = static_cast<uint8_t>(seq.back());
    return isCsiFinal(c) && !(seq.size() == 3 && seq[1] == '[' && c == '[');
}

// Whether the reader takes this key string as one sequence and decodes it as it would have been
// learnt: it need not be kept.
bool decodedAsRead(std::string_view value) {
    if (value.size() < 3 || value[0] != '\x1b' || (value[1] != '[' && value[1] != 'O'))
        return false;
    for (size_t end = 3; end <= value.size(); ++end) {
        const std::string_view seq = value.substr(0, end);
        if (static_cast<uint8_t>(seq.back()) > 0x7E || seq == "\x1b[M") return false;
        if (endsSequence(seq)) return end == value.size();
    }
    return false;
}

struct NamedCapability {
    std::string_view name;  // measured once, not at each comparison
    NamedKey key;
    int mods;
};

// The standard key capabilities with a PC key; the others (F13 and up, modified keys under
// their extended names) are decoded from the sequence they hold.
constexpr NamedCapability kNamedCapabilities[] = {
    {"kcuu1", NamedKey::Up, 0},
    {"kcud1", NamedKey::Down, 0},
    {"kcub1", NamedKey::Left, 0},
    {"kcuf1", NamedKey::Right, 0},
    {"khome", NamedKey::Home, 0},
    {"ka1", NamedKey::Home, 0},
    {"kend", NamedKey::End, 0},
    {"kc1", NamedKey::End, 0},
    {"kpp", NamedKey::PgUp, 0},
    {"ka3", NamedKey::PgUp, 0},
    {"knp", NamedKey::PgDn, 0},
    {"kc3", NamedKey::PgDn, 0},
    {"kich1", NamedKey::Ins, 0},
    {"kdch1", NamedKey::Del, 0},
    {"kcbt", NamedKey::Tab, MODSHIFT},
    {"kbs", NamedKey::Backspace, 0},
    {"kent", NamedKey::Enter, 0},
    {"kri", NamedKey::Up, MODSHIFT},
    {"kind", NamedKey::Down, MODSHIFT},
    {"kLFT", NamedKey::Left, MODSHIFT},
    {"kRIT", NamedKey::Right, MODSHIFT},
    {"kHOM", NamedKey::Home, MODSHIFT},
    {"kEND", NamedKey::End, MODSHIFT},
    {"kPRV", NamedKey::PgUp, MODSHIFT},
    {"kNXT", NamedKey::PgDn, MODSHIFT},
    {"kIC", NamedKey::Ins, MODSHIFT},
    {"kDC", NamedKey::Del, MODSHIFT},
    {"kf1", NamedKey::F1, 0},
    {"kf2", NamedKey::F2, 0},
    {"kf3", NamedKey::F3, 0},
    {"kf4", NamedKey::F4, 0},
    {"kf5", NamedKey::F5, 0},
    {"kf6", NamedKey::F6, 0},
    {"kf7", NamedKey::F7, 0},
    {"kf8", NamedKey::F8, 0},
    {"kf9", NamedKey::F9, 0},
    {"kf10", NamedKey::F10, 0},
    {"kf11", NamedKey::F11, 0},
    {"kf12", NamedKey::F12, 0},
};

}  // namespace

void TerminalInput::attach(int fd, bool utf8, int escapeDelayMs) {
    fd_ = fd;
    utf8_ = utf8;
    escapeDelayMs_ = escapeDelayMs;
    start_ = end_ = 0;
}

uint16_t TerminalInput::wordForCapability(const std::string& name, const std::string& value) {
    for (const NamedCapability& c : kNamedCapabilities)
        if (name == c.name) return namedKeyWord(c.key, c.mods);
    DecodedSequence d = decodeEscapeSequence(value);
    return d.kind == DecodedSequence::Key ? d.key : 0;
}

void TerminalInput::addKeyString(const std::string& bytes, uint16_t word) {
    if (!bytes.empty()) keyStrings_.emplace(bytes, word);
}

// Only the key capabilities are read, straight from the description's string table: asking
// curses for each by name searched every name each time, a tenth of the program's start.
void TerminalInput::learnKeys() {
    keyStrings_.clear();
    if (!cur_term) return;
    const TERMTYPE& type = cur_term->type;
    size_t extended = 0;
    size_t firstExtendedName = 0;
#if NCURSES_XNAMES
    extended = type.ext_Strings;
    firstExtendedName = static_cast<size_t>(type.ext_Booleans) + type.ext_Numbers;
#endif
    const size_t total = type.num_Strings;
    const size_t standard = total >= extended ? total - extended : 0;
    std::vector<std::pair<std::string_view, const char*>> keys;
    keys.reserve(total);
    for (size_t i = 0; i < total; ++i) {
        const char* name = nullptr;
        if (i < standard) {
            if (i < STRCOUNT) name = strnames[i];
        } else {
            name = type.ext_Names[firstExtendedName + (i - standard)];
        }
        const char* value = type.Strings[i];
        if (!name || name[0] != 'k' || std::strcmp(name, "kmous") == 0) continue;
        if (!value || value == reinterpret_cast<char*>(-1) || !*value) continue;
        keys.emplace_back(name, value);
    }
    keyStrings_.reserve(keys.size());
    // The named ones first, so that where two capabilities share a string the PC key wins.
    for (const NamedCapability& c : kNamedCapabilities) {
        for (const auto& [name, value] : keys) {
            if (name == c.name) {
                addKeyString(value, namedKeyWord(c.key, c.mods));
                break;
            }
        }
    }
    // The others stand for what their sequence says: most are decoded when they arrive.
    for (const auto& [name, value] : keys) {
        if (decodedAsRead(value)) continue;
        DecodedSequence d = decodeEscapeSequence(value);
        if (d.kind == DecodedSequence::Key) addKeyString(value, d.key);
    }
}

int TerminalInput::nextByte(int waitMs) {
    if (start_ < end_) return input_[start_++];
    start_ = end_ = 0;
    struct pollfd p {
        fd_, POLLIN, 0
    };
    if (poll(&p, 1, waitMs) <= 0) return -1;
    ssize_t n = read(fd_, input_, sizeof(input_));
    if (n <= 0) {
        // Readable yet empty: the terminal hung up, and its signal ends the program. Until it
        // does, do not spin.
        if (n == 0 || (errno != EINTR && errno != EAGAIN))
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max(waitMs, 1)));
        return -1;
    }
    end_ = static_cast<size_t>(n);
    start_ = 1;
    return input_[0];
}

int TerminalInput::restOfKey(int waitMs) {
    const uint64_t until = nowMs() + static_cast<uint64_t>(waitMs);
    for (;;) {
        int c = nextByte(waitMs);
        if (c >= 0) return c;
        const uint64_t now = nowMs();
        if (now >= until) return -1;
        waitMs = static_cast<int>(until - now);
    }
}

bool TerminalInput::decode(int first, TerminalInputItem& item) {
    item = TerminalInputItem{};
    return first == 0x1b ? decodeEscape(item) : decodeCharacter(first, item);
}

// After an ESC: a key string of the terminal, a sequence terminals commonly send, Alt with a
// key, or Esc.
bool TerminalInput::decodeEscape(TerminalInputItem& item) {
    std::string seq = "\x1b";
    auto asKey = [&](uint16_t word) {
        if (word == 0) return false;
        item.kind = TerminalInputItem::Key;
        item.key = word;
        return true;
    };
    // The rest of a sequence follows at once; a key after Esc comes later.
    int c = restOfKey(escapeDelayMs_ + 5);
    if (c < 0) return asKey(0x011B);
    if (c == 0x1b) {
        // Esc pressed twice quickly: the first is Esc, the second starts over.
        --start_;
        return asKey(0x011B);
    }
    if (c == 'P') {
        // A report of the terminal (device control string), up to its end ESC \ or BEL; never
        // keys, however it ends.
        seq.push_back('P');
        for (int guard = 0; guard < 256; ++guard) {
            int b = restOfKey(50);
            if (b < 0 || b == 0x07) break;
            if (b == 0x1b) {
                restOfKey(10);  // the backslash
                break;
            }
            seq.push_back(static_cast<char>(b));
        }
        item.kind = TerminalInputItem::Answer;
        item.answer = seq;
        return true;
    }
    if (c != '[' && c != 'O') {
        if (keyStrings_.count(std::string(1, static_cast<char>(c)))) {
            // A key of its own (Backspace on most terminals): Esc now and that key next.
            --start_;
            return asKey(0x011B);
        }
        seq.push_back(static_cast<char>(c));
        auto found = keyStrings_.find(seq);
        if (found != keyStrings_.end()) return asKey(found->second);
        if (c >= 0x80) {
            // Alt with a character beyond ASCII: no PC key word; drop the rest of it.
            TerminalInputItem ignored;
            decodeCharacter(c, ignored);
            return false;
        }
        return asKey(altKeyWord(static_cast<uint8_t>(c)));
    }
    seq.push_back(static_cast<char>(c));
    for (int guard = 0; guard < 32; ++guard) {
        c = restOfKey(10);
        if (c < 0 || c > 0x7E) return false;
        seq.push_back(static_cast<char>(c));
        if (seq == "\x1b[M") {
            for (int i = 0; i < 3; ++i) {
                int b = restOfKey(10);
                if (b < 0) return false;
                seq.push_back(static_cast<char>(b));
            }
            break;
        }
        if (endsSequence(seq)) break;
        // A key string of the terminal that ends before a final byte (Shift-PgUp, ESC [ 5 $).
        if (c >= 0x20 && c <= 0x2F && keyStrings_.count(seq)) break;
    }
    auto found = keyStrings_.find(seq);
    if (found != keyStrings_.end()) return asKey(found->second);
    if (seq.size() > 5 && seq[2] == '?' && seq.compare(seq.size() - 2, 2, "$y") == 0) {
        item.kind = TerminalInputItem::Answer;
        item.answer = seq;
        return true;
    }
    DecodedSequence d = decodeEscapeSequence(seq);
    if (d.kind == DecodedSequence::Key) return asKey(d.key);
    if (d.kind == DecodedSequence::Mouse) {
        item.kind = TerminalInputItem::Mouse;
        item.button = d.button;
        item.press = d.press;
        item.x = d.x - 1;
        item.y = d.y - 1;
        return true;
    }
    return false;
}

// A key that is not an escape sequence: one byte, or a character in the locale's encoding.
bool TerminalInput::decodeCharacter(int first, TerminalInputItem& item) {
    uint16_t word = 0;
    if (first < 0x80) {
        auto found = keyStrings_.find(std::string(1, static_cast<char>(first)));
        word =
            found != keyStrings_.end() ? found->second : asciiKeyWord(static_cast<uint8_t>(first));
    } else if (utf8_) {
        const int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
        if (more < 0 || first >= 0xF8) return false;
        char32_t cp = static_cast<char32_t>(first & (0x3F >> more));
        for (int i = 0; i < more; ++i) {
            int b = restOfKey(10);
            if (b < 0) return false;
            if ((b & 0xC0) != 0x80) {
                --start_;  // not part of this character: the start of the next key
                return false;
            }
            cp = (cp << 6) | static_cast<char32_t>(b & 0x3F);
        }
        word = unicodeKeyWord(cp);
    } else {
        wint_t wc = btowc(first);
        if (wc == WEOF) return false;
        word = unicodeKeyWord(static_cast<char32_t>(wc));
    }
    if (word == 0) return false;
    item.kind = TerminalInputItem::Key;
    item.key = word;
    return true;
}

}  // namespace vellor
