// A terminal screen as cells: what a viewer sees, so that two screens can be compared and the
// bytes that turn one into the other counted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellor::bench {

struct CellColor {
    enum Kind : uint8_t { Default, Indexed, Rgb };
    Kind kind = Default;
    uint32_t value = 0;  // the index, or 0xRRGGBB
    bool operator==(const CellColor&) const = default;
};

struct CellStyle {
    CellColor fg, bg;
    bool bold = false, underline = false, blink = false, reverse = false;
    bool operator==(const CellStyle&) const = default;
};

struct Cell {
    char32_t ch = U' ';
    CellStyle style;
    bool operator==(const Cell&) const = default;
};

struct ScreenCells {
    int rows = 0, cols = 0;
    std::vector<Cell> cells;
    int cursorRow = 0, cursorCol = 0;
    bool cursorVisible = true;
    // The attributes the next character would be written with.
    CellStyle pen;

    ScreenCells() = default;
    ScreenCells(int r, int c) : rows(r), cols(c), cells(static_cast<size_t>(r * c)) {}
    Cell& at(int r, int c) { return cells[static_cast<size_t>(r * cols + c)]; }
    const Cell& at(int r, int c) const { return cells[static_cast<size_t>(r * cols + c)]; }
    std::string rowText(int r) const;
};

// What a viewer can tell apart: a blank without underline or reverse shows only its background,
// so its foreground, bold and blink are dropped.
Cell visible(const Cell& c);
bool looksBlank(const Cell& c);

// Bytes of the character in UTF-8.
int utf8Length(char32_t ch);
void appendUtf8(std::string& out, char32_t ch);

// The first difference of two screens' cells as "row R col C: ...", empty when they agree.
std::string firstDifference(const ScreenCells& a, const ScreenCells& b);

}  // namespace vellor::bench
