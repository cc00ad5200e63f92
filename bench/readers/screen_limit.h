// The fewest bytes that turn one terminal screen into another, as the optimum of a stated model
// of what a careful painter can send to an xterm-like terminal (see screen_limit.cpp and the
// README's Performance section). Never above what such a painter needs; the true optimum over
// every byte string can be lower (autowrap, tabs and other tricks are left out).
#pragma once

#include <string>

#include "screen_cells.h"

namespace vellor::bench {

struct Limit {
    long bytes = 0;
    std::string how;  // "no scroll", or the scroll taken, for reading the figures
};

// margins: the terminal keeps left and right margins (mode 69 already on), so any rectangle can
// scroll; otherwise only whole-width row ranges. wideRepeat: the terminal is known to repeat a
// character of several bytes (a frame line, a shade) with REP; otherwise only one-byte ones.
Limit fewestBytes(const ScreenCells& before, const ScreenCells& after, bool margins,
                  bool wideRepeat = true);

// The pieces, for tests: the shortest colour/attribute code from one style to another (0 when
// equal), and the shortest cursor move (a column equal to cols: after writing the last column).
int styleBytes(const CellStyle& from, const CellStyle& to);
int moveBytes(int fromRow, int fromCol, int toRow, int toCol, int cols);

}  // namespace vellor::bench
