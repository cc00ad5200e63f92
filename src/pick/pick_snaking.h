// The snaking orientation of a pick list: items run down the columns and the list scrolls
// sideways one column at a time. pickSnaking is given to the pick list's constructor as its
// orientation set-up procedure.
#pragma once

#include "pick/pick_list.h"

namespace vellor {

// Installs every procedure of the orientation and sets pkOrient to PKSNAKING.
void pickSnaking(PickList& p);

// The procedures that need the window (the pure grid work is in snaking_moves.h).
void snakingReinit(PickList& p);     // pkMaxFirst, pkScroll and the scroll-bar ranges
void snakingUpdScrBar(PickList& p);  // sliders to the current column and row
void snakingSetScroll(PickList& p, FramePosType edge, uint8_t x, uint8_t y, int32_t value);
bool snakingScrolled(PickList& p, uint16_t prevChoice, uint16_t prevFirst, uint16_t prevRow,
                     uint16_t prevCol);

}  // namespace vellor
