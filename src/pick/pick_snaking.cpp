/*
 * Connects the snaking orientation's window-side hooks to a pick list: pickSnaking installs the
 * pure grid moves, then the hooks that reinitialise bounds and scroll-bar ranges, draw the
 * sliders, handle bar clicks and detect one-column scrolls.
 */
#include "pick/pick_snaking.h"

#include "pick/snaking_moves.h"

namespace vellor {

void pickSnaking(PickList& p) {
    snakingInstallMoves(p);
    p.pkReinit = snakingReinit;
    p.pkUpdScrBar = snakingUpdScrBar;
    p.pkSetScroll = snakingSetScroll;
    p.pkScrolled = snakingScrolled;
    p.pkOrient = PKSNAKING;
}

void snakingReinit(PickList& p) {
    const SnakingBarRanges r = snakingReinitBounds(p);
    p.changeAllScrollBars(r.horizMin, r.horizMax, r.vertMin, r.vertMax);
}

void snakingUpdScrBar(PickList& p) {
    p.drawAllSliders(snakingHorizValue(p), snakingVertValue(p));
}

// Clicks on the left or right bar use y for the row; clicks on the top or bottom bar use x for the
// column. Other edges are ignored. Afterwards the choice follows the cell if that cell holds an
// item.
void snakingSetScroll(PickList& p, FramePosType edge, uint8_t x, uint8_t y, int32_t value) {
    if (edge == FRLL || edge == FRRR) {
        snakingScrollToRow(p, p.tweakSlider(edge, y, value, 1));
    } else if (edge == FRTT || edge == FRBB) {
        snakingScrollToColumn(p, p.tweakSlider(edge, x, value, 1));
    } else {
        return;
    }
    const uint32_t item = p.pkItemAt(p.pkRow, p.pkCol);
    if (item >= 1 && item <= p.pkItems) p.pkChoice = static_cast<uint16_t>(item);
}

// True when first moved by exactly one scroll step either way, so the window can shift by one
// column. For example, with pkScroll 5, first going from 6 to 11 is a right scroll.
bool snakingScrolled(PickList& p, uint16_t prevChoice, uint16_t prevFirst, uint16_t prevRow,
                     uint16_t prevCol) {
    if (prevFirst + p.pkScroll == p.pkFirst) {
        p.pkScrollRight(prevChoice, prevRow, prevCol);
        return true;
    }
    if (p.pkFirst + p.pkScroll == prevFirst) {
        p.pkScrollLeft(prevChoice, prevRow, prevCol);
        return true;
    }
    return false;
}

}  // namespace vellor
