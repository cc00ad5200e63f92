/*
 * Keeps the screen as one row-major byte vector of columns × rows cells. put() advances the
 * cursor, and newLine() scrolls the content instead of moving down once the cursor is on the last
 * row. Sizes below 1 are raised to 1, so the vector is never empty.
 */
#include "dos/text_screen.h"

#include <algorithm>
#include <cstddef>

namespace vellor::dos {

TextScreen::TextScreen(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), ' ') {}

uint8_t TextScreen::at(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return ' ';
    return cells_[static_cast<size_t>(row) * columns_ + column];
}

std::string TextScreen::rowText(int row) const {
    if (row < 0 || row >= rows_) return {};
    auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
    std::string text(begin, begin + columns_);
    // A row of blanks gives npos, and npos + 1 wraps to 0, so everything is erased and the result
    // is "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Moves rows 1 onward up one row and blanks the last; scrolled_ only grows and is not reset even
// by clear().
void TextScreen::scrollUp() {
    std::copy(cells_.begin() + columns_, cells_.end(), cells_.begin());
    std::fill(cells_.end() - columns_, cells_.end(), ' ');
    ++scrolled_;
}

void TextScreen::newLine() {
    column_ = 0;
    // On the last row the cursor stays on it and the content moves up instead.
    if (row_ + 1 >= rows_) {
        scrollUp();
    } else {
        ++row_;
    }
}

void TextScreen::put(uint8_t ch) {
    switch (ch) {
        case '\n':
            newLine();
            return;
        case '\r':
            column_ = 0;
            return;
        case '\b':
            if (column_ > 0) --column_;
            return;
        case '\a':
            return;
        default:
            break;
    }
    // newLine and setCursor keep row_ and column_ inside the grid, so this index stays inside
    // cells_.
    cells_[static_cast<size_t>(row_) * columns_ + column_] = ch;
    // Like the PC console the cursor wraps as soon as the last column is written.
    if (++column_ >= columns_) newLine();
}

void TextScreen::write(std::string_view text) {
    for (char c : text) put(static_cast<uint8_t>(c));
}

void TextScreen::writeLine(std::string_view text) {
    write(text);
    newLine();
}

void TextScreen::clear() {
    std::fill(cells_.begin(), cells_.end(), ' ');
    row_ = 0;
    column_ = 0;
}

void TextScreen::setCursor(int row, int column) {
    row_ = std::clamp(row, 0, rows_ - 1);
    column_ = std::clamp(column, 0, columns_ - 1);
}

}  // namespace vellor::dos
