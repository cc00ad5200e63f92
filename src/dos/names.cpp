/*
 * Turns typed names and paths into the 8.3, upper-case form the disk stores, and matches or
 * rewrites names against '*' and '?' patterns. resolvePath walks a path one backslash-separated
 * part at a time, starting from the root or from the drive's current directory, and normalizes
 * each part with normalizeName. The same rules are used to match names and to build new ones from
 * a pattern. The rest packs dates and times into FAT directory-entry words, formats them, and
 * parses what the learner types for DATE and TIME.
 */
#include "dos/names.h"

#include <cctype>
#include <cstdio>

namespace vellor::dos {

// Only ASCII letters change; bytes of 0x80 and above pass through unchanged.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Bytes of 0x80 and above are always accepted. Space, '.', '\\', '/', ':', '*', '?', '"' and the
// other punctuation not listed are rejected.
bool isNameChar(uint8_t ch) {
    if (ch >= 0x80) return true;
    if (ch >= 'A' && ch <= 'Z') return true;
    if (ch >= 'a' && ch <= 'z') return true;
    if (ch >= '0' && ch <= '9') return true;
    switch (ch) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '-':
        case '@':
        case '^':
        case '_':
        case '`':
        case '{':
        case '}':
        case '~':
            return true;
        default:
            return false;
    }
}

bool hasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

namespace {

// An empty part passes, so a missing extension is valid here.
bool validPart(std::string_view part, bool allowWildcards) {
    for (char c : part) {
        auto ch = static_cast<uint8_t>(c);
        if (isNameChar(ch)) continue;
        if (allowWildcards && (ch == '*' || ch == '?')) continue;
        return false;
    }
    return true;
}

}  // namespace

std::string normalizeName(std::string_view part, bool allowWildcards) {
    if (part == "." || part == "..") return std::string(part);
    size_t dot = part.find('.');
    std::string_view base = part.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : part.substr(dot + 1);
    // A second dot anywhere after the first makes the part invalid: "A.B.C" gives "".
    if (ext.find('.') != std::string_view::npos) return {};
    if (base.empty()) return {};
    if (!validPart(base, allowWildcards) || !validPart(ext, allowWildcards)) return {};
    // Truncates instead of rejecting: "letters.text" becomes "LETTERS.TEX".
    std::string out = upper(base.substr(0, 8));
    if (!ext.empty()) out += "." + upper(ext.substr(0, 3));
    return out;
}

std::string baseOf(std::string_view name) {
    return std::string(name.substr(0, name.find('.')));
}

std::string extensionOf(std::string_view name) {
    size_t dot = name.find('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

namespace {

// One part (base or extension) against its pattern part.
bool matchesPart(std::string_view name, std::string_view pattern) {
    // Walks the pattern with i as the position in the name. "A" matches "A?" because the '?' at
    // the end of the name consumes nothing and i still equals the name's length. "AB" against "A"
    // fails on the final length check.
    size_t i = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        char pc = pattern[p];
        // Everything after the '*' in the pattern part is ignored: "A*Z" matches "ABC".
        if (pc == '*') return true;
        if (pc == '?') {
            if (i < name.size()) ++i;
            continue;
        }
        if (i >= name.size() || name[i] != pc) return false;
        ++i;
    }
    return i == name.size();
}

std::string applyPart(std::string_view name, std::string_view pattern, size_t limit) {
    std::string out;
    for (size_t p = 0; p < pattern.size() && out.size() < limit; ++p) {
        char pc = pattern[p];
        if (pc == '*') {
            if (out.size() < name.size()) out += name.substr(out.size());
            break;
        }
        if (pc == '?') {
            if (p < name.size()) out += name[p];
            continue;
        }
        out += pc;
    }
    // A '*' can append more than the limit allows, so the result is cut back here.
    if (out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace

bool matchesPattern(std::string_view name, std::string_view pattern) {
    // "." and ".." have no real extension, so they are matched only by the all-matching patterns
    // or by their own text.
    if (name == "." || name == "..") return pattern == "*.*" || pattern == "*" || pattern == name;
    return matchesPart(baseOf(name), baseOf(pattern)) &&
           matchesPart(extensionOf(name), extensionOf(pattern));
}

// A name with no extension left loses its dot: "A.TXT" with "*." gives "A".
std::string applyPattern(std::string_view name, std::string_view pattern) {
    std::string base = applyPart(baseOf(name), baseOf(pattern), 8);
    std::string ext = applyPart(extensionOf(name), extensionOf(pattern), 3);
    return ext.empty() ? base : base + "." + ext;
}

// Only the base is compared, so "NUL.TXT" and "con" both count as devices.
bool isDeviceName(std::string_view name) {
    std::string base = upper(baseOf(name));
    static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                           "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    for (const char* d : kDevices) {
        if (base == d) return true;
    }
    return false;
}

namespace {
PathError resolveParts(std::string_view text, char currentDrive,
                       const std::function<const std::vector<std::string>*(char)>& currentDirOf,
                       ResolvedPath& out);
}  // namespace

PathError resolvePath(std::string_view text, char currentDrive,
                      const std::function<const std::vector<std::string>*(char)>& currentDirOf,
                      ResolvedPath& out) {
    out = ResolvedPath();
    PathError e = resolveParts(text, currentDrive, currentDirOf, out);
    // Only InvalidPath clears valid. On InvalidDrive, out keeps the defaults of a fresh
    // ResolvedPath.
    if (e == PathError::InvalidPath) out.valid = false;
    return e;
}

namespace {
PathError resolveParts(std::string_view text, char currentDrive,
                       const std::function<const std::vector<std::string>*(char)>& currentDirOf,
                       ResolvedPath& out) {
    char drive = currentDrive;
    // A drive letter is accepted only when it is alphabetic. Whether that drive exists is left to
    // currentDirOf, which returns nullptr for an unknown drive.
    if (text.size() >= 2 && text[1] == ':') {
        auto d = static_cast<unsigned char>(text[0]);
        if (!std::isalpha(d)) return PathError::InvalidDrive;
        drive = static_cast<char>(std::toupper(d));
        text.remove_prefix(2);
    }
    const std::vector<std::string>* current = currentDirOf(drive);
    if (current == nullptr) return PathError::InvalidDrive;
    out.drive = drive;
    // Only the backslash separates directories: on the command line the slash starts a switch.
    if (!text.empty() && text[0] == '\\') {
        text.remove_prefix(1);
    } else {
        out.parts = *current;
    }
    // One final backslash is allowed and recorded; two in a row ("WORK\\") are an invalid path.
    if (!text.empty() && text.back() == '\\') {
        out.trailingSlash = true;
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\\') {
            return PathError::InvalidPath;
        }
    }
    // A bare "C:" or "\" names a directory: the current one or the root.
    if (text.empty()) {
        out.trailingSlash = true;
        return PathError::None;
    }
    size_t start = 0;
    // The loop ends after the last part, when start moves past the end of the text. An empty part
    // from a doubled backslash inside the path is rejected.
    while (start <= text.size()) {
        size_t end = text.find('\\', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        bool last = end == text.size();
        if (part.empty()) return PathError::InvalidPath;
        if (part == ".") {
            // stays here
        } else if (part == "..") {
            // ".." at the root has nothing to go up to. From [WORK], "..\LETTERS" gives [LETTERS].
            if (out.parts.empty()) return PathError::InvalidPath;
            out.parts.pop_back();
        } else {
            // Wildcards pass only in the last part, so "W*\A.TXT" is invalid.
            std::string name = normalizeName(part, last);
            if (name.empty() || name == "." || name == "..") return PathError::InvalidPath;
            out.parts.push_back(name);
        }
        start = end + 1;
    }
    return PathError::None;
}
}  // namespace

// An empty parts list gives the root, "C:\". The list [WORK, LETTERS] gives "C:\WORK\LETTERS".
std::string pathText(char drive, const std::vector<std::string>& parts) {
    std::string out{drive, ':', '\\'};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '\\';
        out += parts[i];
    }
    return out;
}

// The year is stored as an offset from 1980 in the top bits. 1993-06-15 packs as
// (13<<9)|(6<<5)|15, which is 6863.
uint16_t packDate(int year, int month, int day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

// Seconds are stored halved, so an odd second is rounded down: 16:40:05 keeps 4 seconds.
uint16_t packTime(int hour, int minute, int second) {
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

int dateYear(uint16_t date) {
    return 1980 + (date >> 9);
}
int dateMonth(uint16_t date) {
    return (date >> 5) & 0x0F;
}
int dateDay(uint16_t date) {
    return date & 0x1F;
}
int timeHour(uint16_t time) {
    return time >> 11;
}
int timeMinute(uint16_t time) {
    return (time >> 5) & 0x3F;
}

std::string formatDate(uint16_t date) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", dateMonth(date), dateDay(date),
                  dateYear(date) % 100);
    return buf;
}

std::string formatTime(uint16_t time) {
    int hour = timeHour(time);
    char suffix = hour >= 12 ? 'p' : 'a';
    // Both hour 0 and hour 12 show as 12: hour 0 gives "12:00a" and hour 13 gives " 1:00p".
    int shown = hour % 12 == 0 ? 12 : hour % 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d:%02d%c", shown, timeMinute(time), suffix);
    return buf;
}

namespace {

// Splits on the separators, digits only; false when anything else appears.
bool numbers(std::string_view text, std::string_view separators, std::vector<int>& out) {
    out.clear();
    // -1 marks that no digit has been seen since the last separator. That makes "5--2", "5-2-" and
    // "" fail; values above 9999 fail as well.
    int value = -1;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 9999) return false;
        } else if (separators.find(c) != std::string_view::npos) {
            if (value < 0) return false;
            out.push_back(value);
            value = -1;
        } else {
            return false;
        }
    }
    if (value < 0) return false;
    out.push_back(value);
    return true;
}

// month must already be 1 to 12; parseDate checks that before calling.
int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<uint16_t> parseDate(std::string_view text) {
    std::vector<int> n;
    if (!numbers(text, "-/.", n) || n.size() != 3) return std::nullopt;
    int month = n[0];
    int day = n[1];
    int year = n[2];
    // A two-digit year 80 to 99 means 19xx and 0 to 79 means 20xx: "94" gives 1994 and "05" gives
    // 2005.
    if (year < 100) year += year >= 80 ? 1900 : 2000;
    if (year < 1980 || year > 2099 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    return packDate(year, month, day);
}

std::optional<uint16_t> parseTime(std::string_view text) {
    // A trailing 'a' or 'p', in either case, is stripped before the numbers are split.
    int add = -1;  // -1: 24-hour clock; 0: a.m.; 12: p.m.
    if (!text.empty()) {
        char last = static_cast<char>(std::tolower(static_cast<unsigned char>(text.back())));
        if (last == 'a' || last == 'p') {
            add = last == 'p' ? 12 : 0;
            text.remove_suffix(1);
        }
    }
    std::vector<int> n;
    // Up to four numbers are accepted; only the first three are used, and missing minutes or
    // seconds are 0.
    if (!numbers(text, ":.", n) || n.empty() || n.size() > 4) return std::nullopt;
    int hour = n[0];
    int minute = n.size() > 1 ? n[1] : 0;
    int second = n.size() > 2 ? n[2] : 0;
    if (add >= 0) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // On the 12-hour clock, 12a gives hour 0, 12p gives 12, and 4p gives 16.
        hour = hour % 12 + add;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return packTime(hour, minute, second);
}

}  // namespace vellor::dos
