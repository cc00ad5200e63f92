// The arithmetic of the snaking orientation: items run down the first column, then down the
// second, and the list scrolls sideways one column at a time, so the item in the top-left cell
// is always the first of a column. Everything here works on the pick state alone; pickSnaking
// (pick_snaking.h) installs it in a pick list together with the parts that need the window.
#pragma once

#include <cstdint>

#include "pick/pick_state.h"

namespace vellor {

// Item at a cell: first + height * (col - 1) + row - 1.
uint32_t snakingGetCurrent(const PickState& p, uint16_t first, uint16_t row, uint16_t col);
// Makes choice current: validates it, moves first so that it is a column start showing the
// choice, and sets the cell.
void snakingSetCurrent(PickState& p, uint16_t choice, uint16_t first);

// Value ranges of the two scroll bars: the horizontal one counts the item at the top of the
// current column, the vertical one the row.
struct SnakingBarRanges {
    int32_t horizMin = 1;
    int32_t horizMax = 1;
    int32_t vertMin = 1;
    int32_t vertMax = 1;
};
// Recomputes pkMaxFirst (the last page ends with a partly filled column when the items do not
// fill whole columns) and pkScroll (one column); returns the scroll-bar ranges.
SnakingBarRanges snakingReinitBounds(PickState& p);
// Slider values for the current position.
int32_t snakingHorizValue(const PickState& p);
int32_t snakingVertValue(const PickState& p);

// A click on the row bar (left or right edge) gave the value v: the highlight goes to that row.
void snakingScrollToRow(PickState& p, int32_t v);
// A click on the column bar (top or bottom edge) gave the value e: the column holding item e
// is brought into view and the highlight moves into it.
void snakingScrollToColumn(PickState& p, int32_t e);

// The edge moves, indexed by PkMoveType.
void snakingLeftEdge(PickState& p);    // LEFTTOP, LEFTMIDDLE, LEFTBOTTOM
void snakingRightEdge(PickState& p);   // RIGHTTOP, RIGHTMIDDLE, RIGHTBOTTOM
void snakingUpLeft(PickState& p);      // UPLEFT
void snakingUpColumn(PickState& p);    // UPMIDDLE, UPRIGHT
void snakingDownColumn(PickState& p);  // DOWNLEFT, DOWNMIDDLE
void snakingDownRight(PickState& p);   // DOWNRIGHT
void snakingPageUp(PickState& p);      // PGUP
void snakingPageDown(PickState& p);    // PGDN

// Installs pkGetCurrent, pkSetCurrent and the edge moves.
void snakingInstallMoves(PickState& p);

}  // namespace vellor
