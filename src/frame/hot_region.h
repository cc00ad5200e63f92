// A hot region: an invisible rectangle on a frame that gives a mouse click a code.
#pragma once

#include <cstdint>

#include "frame/frame_types.h"
#include "platform/doublelist.h"

namespace vellor {

class HotNode : public DoubleListNode {
  public:
    uint8_t hnUser = HSNONE;  // hot code reported for a point inside
    uint8_t hnWidth = 0;
    uint8_t hnHeight = 0;
    int16_t hnDX = 0;  // offsets of the top-left cell from the anchor
    int16_t hnDY = 0;
    HeaderPosType hnType = HECUSTOM;  // how it was placed; recorded only
    FrameCharType hnPosn = FRTL;      // anchor position
    MemCharge nodeCharge;             // the node's own bytes when built by the frame

    HotNode() = default;

    bool init(HeaderPosType type, FrameCharType posn, int16_t dx, int16_t dy, uint8_t width,
              uint8_t height, uint8_t hotCode);
    // True (and hotCode := hnUser) when (col, row) lies in the region for that frame rectangle;
    // otherwise hotCode is left alone.
    bool within(uint8_t col, uint8_t row, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2,
                uint8_t& hotCode) const;

    // Anchor of a region: edges anchor on the line they lie on (bottom at (x1, y2), right at
    // (x2, y1)), corners at themselves.
    static void anchor(FrameCharType posn, int x1, int y1, int x2, int y2, int& col, int& row);
};

}  // namespace vellor
