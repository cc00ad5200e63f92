/*
 * Compares two terminal screens the way a viewer sees them, and writes characters as UTF-8.
 * visible() normalises a cell through looksBlank(). firstDifference() scans rows top to bottom and
 * columns left to right over normalised cells. It reports the first mismatch using describe() and
 * the text of both rows from rowText().
 */
#include "screen_cells.h"

#include <cstdio>

namespace vellor::bench {

namespace {

std::string describe(const Cell& c) {
    std::string s = "'";
    appendUtf8(s, c.ch);
    char buf[160];
    // Prints each colour's kind as its enum number and its value as six hex digits; snprintf cuts
    // off anything past 160 bytes.
    std::snprintf(buf, sizeof buf, "' fg %d:%06x bg %d:%06x%s%s%s%s", c.style.fg.kind,
                  c.style.fg.value, c.style.bg.kind, c.style.bg.value, c.style.bold ? " bold" : "",
                  c.style.underline ? " underline" : "", c.style.blink ? " blink" : "",
                  c.style.reverse ? " reverse" : "");
    return s + buf;
}

}  // namespace

bool looksBlank(const Cell& c) {
    return (c.ch == U' ' || c.ch == 0) && !c.style.underline && !c.style.reverse;
}

Cell visible(const Cell& c) {
    Cell v = c;
    // Turning a null character into a space makes a null cell and a space cell compare equal.
    if (v.ch == 0) v.ch = U' ';
    if (looksBlank(v)) {
        v.style.fg = CellColor{};
        v.style.bold = false;
        v.style.blink = false;
    }
    return v;
}

int utf8Length(char32_t ch) {
    // For example, U+00E9 takes 2 bytes and U+20AC takes 3.
    return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // For example, U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::string ScreenCells::rowText(int r) const {
    std::string s;
    for (int c = 0; c < cols; ++c) appendUtf8(s, at(r, c).ch ? at(r, c).ch : U' ');
    return s;
}

std::string firstDifference(const ScreenCells& a, const ScreenCells& b) {
    // Checked first because each screen's at() indexes cells by its own cols.
    if (a.rows != b.rows || a.cols != b.cols) return "the sizes differ";
    for (int r = 0; r < a.rows; ++r) {
        for (int c = 0; c < a.cols; ++c) {
            const Cell x = visible(a.at(r, c));
            const Cell y = visible(b.at(r, c));
            if (x == y) continue;
            // Row and column are reported counting from 1.
            return "row " + std::to_string(r + 1) + " col " + std::to_string(c + 1) + ": " +
                   describe(x) + " against " + describe(y) + "\n  " + a.rowText(r) + "\n  " +
                   b.rowText(r);
        }
    }
    return {};
}

}  // namespace vellor::bench
