#include "pick/snaking_moves.h"

#include <algorithm>

namespace vellor {

namespace {

uint32_t pageItems(const PickState& p) {
    return static_cast<uint32_t>(p.pkCols) * p.pkHeight;
}

}  // namespace

uint32_t snakingGetCurrent(const PickState& p, uint16_t first, uint16_t row, uint16_t col) {
    return static_cast<uint32_t>(first) + static_cast<uint32_t>(p.pkHeight) * (col - 1u) + row - 1u;
}

void snakingSetCurrent(PickState& p, uint16_t choice, uint16_t first) {
    if (p.pkHeight == 0 || p.pkItems == 0) return;
    const uint32_t h = p.pkHeight;
    uint32_t c = choice;
    uint32_t f = first;
    if (c == 0 || c > p.pkItems) {
        c = 1;
        f = 1;
    }
    if (p.isProtected(static_cast<uint16_t>(c))) {
        // The next unprotected item takes its place; with none at all, the first item.
        uint32_t start = c;
        do {
            c = c >= p.pkItems ? 1 : c + 1;
        } while (c != start && p.isProtected(static_cast<uint16_t>(c)));
        if (c == start) {
            c = 1;
            f = 1;
        }
    }
    f = std::clamp<uint32_t>(f, 1, c);
    if (f + pageItems(p) <= c) f = c - pageItems(p) + 1;
    f = std::min<uint32_t>(f, p.pkMaxFirst);
    uint32_t r = (f - 1) % h;
    if (r != 0) f += h - r;
    while (f > 1 && f > c) f = f > h ? f - h : 1;
    p.pkChoice = static_cast<uint16_t>(c);
    p.pkFirst = static_cast<uint16_t>(f);
    p.pkRow = static_cast<uint16_t>((c - f) % h + 1);
    p.pkCol = static_cast<uint16_t>((c - f) / h + 1);
}

SnakingBarRanges snakingReinitBounds(PickState& p) {
    SnakingBarRanges r;
    const uint32_t a = p.pkItems;
    const uint32_t h = p.pkHeight == 0 ? 1 : p.pkHeight;
    const uint32_t page = static_cast<uint32_t>(p.pkCols) * h;
    uint32_t maxFirst = 1;
    if (page < a) {
        maxFirst = a - page + 1;
        if (a % h != 0) maxFirst = h + a - (a % h) - page + 1;
    }
    p.pkMaxFirst = static_cast<uint16_t>(maxFirst);
    p.pkScroll = static_cast<uint16_t>(h);
    r.horizMin = 1;
    r.horizMax = static_cast<int32_t>((p.pkCols - 1u) * h + maxFirst);
    r.vertMin = 1;
    r.vertMax = static_cast<int32_t>(h);
    return r;
}

int32_t snakingHorizValue(const PickState& p) {
    return static_cast<int32_t>((p.pkCol - 1u) * p.pkHeight + p.pkFirst);
}

int32_t snakingVertValue(const PickState& p) {
    return p.pkRow;
}

void snakingScrollToRow(PickState& p, int32_t v) {
    p.pkRow = static_cast<uint16_t>(std::clamp<int32_t>(v, 1, std::max<int32_t>(p.pkHeight, 1)));
    p.pkValidateChoiceRowFirst();
}

void snakingScrollToColumn(PickState& p, int32_t e) {
    const int32_t h = std::max<int32_t>(p.pkHeight, 1);
    // The bar counts items, but the list shows whole columns: take the top of the column that
    // holds item e, so that the first shown item stays a column start.
    e = std::max<int32_t>(e, 1);
    e = (e - 1) / h * h + 1;
    int32_t f = e - (static_cast<int32_t>(p.pkCol) - 1) * h;
    if (f <= 1) {
        p.pkFirst = 1;
        p.pkCol = static_cast<uint16_t>((e - 1) / h + 1);
    } else if (f > p.pkMaxFirst) {
        p.pkFirst = p.pkMaxFirst;
        p.pkCol = static_cast<uint16_t>((e - p.pkMaxFirst) / h + 1);
    } else {
        p.pkFirst = static_cast<uint16_t>(f);
    }
    p.pkCol = std::clamp<uint16_t>(p.pkCol, 1, std::max<uint16_t>(p.pkCols, 1));
    p.pkValidateChoiceColFirst();
}

void snakingLeftEdge(PickState& p) {
    p.pkLowerFirstChoice();
    // Only a wrap from the start of the list lands on the last page: the highlight goes to the
    // end of the row above, and the last page stays shown, since that is where it lies.
    if (p.pkWrapOn() && p.pkFirst == p.pkMaxFirst) {
        p.pkRow = p.pkRow <= 1 ? p.pkHeight : static_cast<uint16_t>(p.pkRow - 1);
        p.pkCol = p.pkCols;
        p.pkValidateChoiceColFirst();
    }
}

void snakingRightEdge(PickState& p) {
    p.pkRaiseFirstChoice();
    // Only a wrap from the end of the list lands on the first page: the highlight goes to the
    // start of the next row there.
    if (p.pkWrapOn() && p.pkFirst == 1) {
        if (p.pkRow < p.pkHeight && p.pkValidPos(p.pkRow + 1, 1))
            ++p.pkRow;
        else
            p.pkRow = 1;
        p.pkCol = 1;
    }
}

void snakingUpLeft(PickState& p) {
    if (p.pkWrapOn() || p.pkFirst > 1) {
        // Above the first shown item lies the bottom of the column before it; only when the
        // list wraps from its very start is that the last cell of the last page.
        const bool wrapsAround = p.pkWrapOn() && p.pkFirst == 1;
        p.pkRow = p.pkHeight;
        if (wrapsAround) p.pkCol = p.pkCols;
        p.pkLowerFirstChoice();
    }
}

void snakingUpColumn(PickState& p) {
    p.pkCol = p.pkCol <= 1 ? p.pkCols : static_cast<uint16_t>(p.pkCol - 1);
    p.pkRow = p.pkHeight;
}

void snakingDownColumn(PickState& p) {
    if (p.pkCol < p.pkCols && p.pkValidPos(1, p.pkCol + 1))
        ++p.pkCol;
    else
        p.pkCol = 1;
    p.pkRow = 1;
}

void snakingDownRight(PickState& p) {
    if (p.pkWrapOn() || p.pkFirst < p.pkMaxFirst) {
        // Below the last shown item lies the top of the next column, which scrolls into the last
        // column; only when the list wraps from its very end is that the first cell.
        const bool wrapsAround = p.pkWrapOn() && p.pkFirst == p.pkMaxFirst;
        p.pkRow = 1;
        if (wrapsAround) p.pkCol = 1;
        p.pkRaiseFirstChoice();
    }
}

void snakingPageUp(PickState& p) {
    const bool alter = (p.pkFlags & PKALTERPAGEROW) != 0;
    const bool atCorner = p.pkRow == 1 && p.pkCol == 1;
    if (alter && !atCorner) {
        p.pkRow = 1;
        p.pkCol = 1;
        return;
    }
    if (p.pkFirst > 1) {
        int32_t f = static_cast<int32_t>(p.pkFirst) - static_cast<int32_t>(pageItems(p));
        p.pkFirst = static_cast<uint16_t>(std::max<int32_t>(1, f));
        if (alter) {
            p.pkRow = 1;
            p.pkCol = 1;
        }
    } else if (!alter && !atCorner) {
        p.pkRow = 1;
        p.pkCol = 1;
    } else if (p.pkWrapOn()) {
        p.pkFirst = p.pkMaxFirst;
        p.pkRow = p.pkHeight;
        p.pkCol = p.pkCols;
    }
}

void snakingPageDown(PickState& p) {
    const bool alter = (p.pkFlags & PKALTERPAGEROW) != 0;
    bool more = false;
    if (p.pkRow < p.pkHeight)
        more = p.pkValidPos(p.pkRow + 1, p.pkCol);
    else if (p.pkCol < p.pkCols)
        more = p.pkValidPos(p.pkRow, p.pkCol + 1);
    if (alter && more) {
        p.pkRow = p.pkHeight;
        p.pkCol = p.pkCols;
        return;
    }
    if (p.pkFirst < p.pkMaxFirst) {
        p.pkFirst =
            static_cast<uint16_t>(std::min<uint32_t>(p.pkFirst + pageItems(p), p.pkMaxFirst));
        if (alter) {
            p.pkRow = p.pkHeight;
            p.pkCol = p.pkCols;
        }
    } else if (!alter && more) {
        p.pkRow = p.pkHeight;
        p.pkCol = p.pkCols;
    } else if (p.pkWrapOn()) {
        p.pkFirst = 1;
        p.pkRow = 1;
        p.pkCol = 1;
    }
}

void snakingInstallMoves(PickState& p) {
    p.pkGetCurrent = snakingGetCurrent;
    p.pkSetCurrent = snakingSetCurrent;
    p.pkPrimMoves[LEFTTOP] = snakingLeftEdge;
    p.pkPrimMoves[LEFTMIDDLE] = snakingLeftEdge;
    p.pkPrimMoves[LEFTBOTTOM] = snakingLeftEdge;
    p.pkPrimMoves[RIGHTTOP] = snakingRightEdge;
    p.pkPrimMoves[RIGHTMIDDLE] = snakingRightEdge;
    p.pkPrimMoves[RIGHTBOTTOM] = snakingRightEdge;
    p.pkPrimMoves[UPLEFT] = snakingUpLeft;
    p.pkPrimMoves[UPMIDDLE] = snakingUpColumn;
    p.pkPrimMoves[UPRIGHT] = snakingUpColumn;
    p.pkPrimMoves[DOWNLEFT] = snakingDownColumn;
    p.pkPrimMoves[DOWNMIDDLE] = snakingDownColumn;
    p.pkPrimMoves[DOWNRIGHT] = snakingDownRight;
    p.pkPrimMoves[PGUP] = snakingPageUp;
    p.pkPrimMoves[PGDN] = snakingPageDown;
}

}  // namespace vellor
