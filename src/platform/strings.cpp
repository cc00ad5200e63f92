#include "platform/strings.h"

#include <array>

namespace vellor {

namespace {

// Upper case of the code page 437 letters 0x80..0xA5 as the DOS country table for this page
// gives it: letters with an accented capital keep their accent, the others lose it.
constexpr std::array<uint8_t, 0x26> kHighUpcase = {
    0x80, 0x9A, 0x90, 0x41, 0x8E, 0x41, 0x8F, 0x80,  // 80..87
    0x45, 0x45, 0x45, 0x49, 0x49, 0x49, 0x8E, 0x8F,  // 88..8F
    0x90, 0x92, 0x92, 0x4F, 0x99, 0x4F, 0x55, 0x55,  // 90..97
    0x59, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,  // 98..9F
    0x41, 0x49, 0x4F, 0x55, 0xA5, 0xA5,              // A0..A5
};

}  // namespace

uint8_t upcase(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
    if (ch >= 0x80 && ch <= 0xA5) return kHighUpcase[ch - 0x80];
    return ch;
}

std::string stUpcase(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(upcase(static_cast<uint8_t>(c)));
    return out;
}

int compareNoCase(const std::string& a, const std::string& b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int ca = upcase(static_cast<uint8_t>(a[i]));
        int cb = upcase(static_cast<uint8_t>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalNoCase(const std::string& a, const std::string& b) {
    return compareNoCase(a, b) == 0;
}

std::string longToStr(long n) {
    return std::to_string(n);
}

std::string charStr(char ch, int count) {
    return count <= 0 ? std::string() : std::string(static_cast<size_t>(count), ch);
}

std::string limitString(const std::string& s, size_t max) {
    return s.size() <= max ? s : s.substr(0, max);
}

}  // namespace vellor
