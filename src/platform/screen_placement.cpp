/*
 * Works out where the fixed 80x25 screen sits in a terminal and maps terminal cells back to screen
 * cells; placeScreen finds the origin, reading the last row's cells only for a 24-row terminal,
 * and terminalToScreen works from that origin.
 */
#include "platform/screen_placement.h"

namespace vellor {

bool cellShowsNothing(CellWord cell) {
    const uint8_t ch = cellChar(cell);
    const uint8_t attr = cellAttr(cell);
    const bool blankChar = ch == ' ' || ch == 0 || ch == 0xFF;
    // A background colour shows; so does underlining, which a monochrome display gives to
    // foreground 1 on black.
    return blankChar && (attr & 0x70) == 0 && (attr & 0x07) != 0x01;
}

bool rowShowsNothing(const CellWord* row, int width) {
    for (int c = 0; c < width; ++c)
        if (!cellShowsNothing(row[c])) return false;
    return true;
}

ScreenPlacement placeScreen(int termCols, int termRows, const CellWord* cells) {
    ScreenPlacement p;
    p.fits = termCols >= kPlacedWidth && termRows >= kLeastRows;
    if (!p.fits) return p;
    p.originX = (termCols - kPlacedWidth) / 2;
    if (termRows >= kPlacedHeight) {
        p.originY = (termRows - kPlacedHeight) / 2;
    } else {
        const CellWord* last = cells ? cells + (kPlacedHeight - 1) * kPlacedWidth : nullptr;
        // With 24 rows and something shown in the last row, originY -1 puts screen row 1 above the
        // terminal and screen row 25 on terminal row 23.
        p.originY = last && !rowShowsNothing(last, kPlacedWidth) ? -1 : 0;
    }
    return p;
}

bool terminalToScreen(const ScreenPlacement& p, int termX, int termY, int& col, int& row) {
    // Example: with origin (0,-1), terminal cell (0,0) gives column 1, row 2.
    col = termX - p.originX + 1;
    row = termY - p.originY + 1;
    return p.fits && col >= 1 && col <= kPlacedWidth && row >= 1 && row <= kPlacedHeight;
}

}  // namespace vellor
