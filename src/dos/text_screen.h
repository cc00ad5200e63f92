// The simulated computer's own text screen: rows of CP437 bytes and a cursor, written like a
// teletype. Writing past the last row scrolls everything up one row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellor::dos {

class TextScreen {
  public:
    TextScreen(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // 0-based; ' ' where nothing was written. Out-of-range positions read as ' '.
    uint8_t at(int row, int column) const;
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    // Text of one row without trailing blanks (for tests and for searching what was shown).
    std::string rowText(int row) const;

    // Writes one byte at the cursor: '\n' starts a new line, '\r' returns to column 0, '\b' moves
    // back one column (never across a row), '\a' is ignored here (the bell is the caller's).
    // Control bytes other than these show as their CP437 glyphs.
    void put(uint8_t ch);
    void write(std::string_view text);
    void writeLine(std::string_view text);  // text then a new line
    void newLine();
    void clear();  // blank screen, cursor home
    void setCursor(int row, int column);
    // Rows scrolled off the top since construction; lets callers notice that output scrolled.
    uint64_t scrolled() const { return scrolled_; }

  private:
    void scrollUp();

    int columns_;
    int rows_;
    int row_ = 0;
    int column_ = 0;
    uint64_t scrolled_ = 0;
    std::vector<uint8_t> cells_;
};

}  // namespace vellor::dos
