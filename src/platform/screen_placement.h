// Where the 80x25 screen stands in a terminal of any size. A larger terminal shows it centred.
// A terminal of 24 rows shows 24 of its 25: rows 1 to 24 while the last row shows nothing (as
// it does throughout the lessons), rows 2 to 25 while something drawn falls there, so that
// nothing drawn is lost. Anything smaller cannot show the screen.
#pragma once

#include "platform/crt.h"

namespace vellor {

struct ScreenPlacement {
    bool fits = false;
    // Terminal column and row (0-based) of the screen's top-left cell; the row is -1 when the
    // screen's first row is the one left out.
    int originX = 0;
    int originY = 0;
};

inline constexpr int kPlacedWidth = 80;
inline constexpr int kPlacedHeight = 25;
// The fewest rows that still show the screen, one row left out.
inline constexpr int kLeastRows = kPlacedHeight - 1;

// Whether a cell shows nothing but the terminal's normal background.
bool cellShowsNothing(CellWord cell);
// Whether a row of width cells shows nothing.
bool rowShowsNothing(const CellWord* row, int width);

// The placement in a terminal of termCols x termRows for a screen of 80x25 cells (row-major;
// only its last row is looked at, and only in a 24-row terminal).
ScreenPlacement placeScreen(int termCols, int termRows, const CellWord* cells);

// A terminal cell (0-based) as a cell of the screen (1-based); false where it lies outside.
bool terminalToScreen(const ScreenPlacement& p, int termX, int termY, int& col, int& row);

}  // namespace vellor
