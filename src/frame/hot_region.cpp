/*
 * Describes a hot region as a rectangle offset from a frame anchor; within resolves the anchor for
 * the given frame coordinates and tests the point inclusively. Unlike HeaderNode::anchor, FRBB
 * anchors bottom-left and FRRR top-right.
 */
#include "frame/hot_region.h"

namespace vellor {

void HotNode::anchor(FrameCharType posn, int x1, int y1, int x2, int y2, int& col, int& row) {
    switch (posn) {
        case FRBL:
        case FRBB:
            col = x1;
            row = y2;
            break;
        case FRTR:
        case FRRR:
            col = x2;
            row = y1;
            break;
        case FRBR:
            col = x2;
            row = y2;
            break;
        default:
            col = x1;
            row = y1;
            break;
    }
}

bool HotNode::init(HeaderPosType type, FrameCharType posn, int16_t dx, int16_t dy, uint8_t width,
                   uint8_t height, uint8_t hotCode) {
    // No value is checked, so init always succeeds.
    hnType = type;
    hnPosn = posn;
    hnDX = dx;
    hnDY = dy;
    hnWidth = width;
    hnHeight = height;
    hnUser = hotCode;
    return true;
}

bool HotNode::within(uint8_t col, uint8_t row, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2,
                     uint8_t& hotCode) const {
    int ax = 0;
    int ay = 0;
    anchor(hnPosn, x1, y1, x2, y2, ax, ay);
    ax += hnDX;
    ay += hnDY;
    // Inclusive bounds: width 3 at column 10 covers 10..12, and a width or height of 0 matches no
    // point.
    if (ax <= col && col <= ax + hnWidth - 1 && ay <= row && row <= ay + hnHeight - 1) {
        hotCode = hnUser;
        return true;
    }
    return false;
}

}  // namespace vellor
