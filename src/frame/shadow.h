// A shadow: a rectangle next to a frame that is shaded while the window shows and restored
// exactly afterwards from its save buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/frame_types.h"
#include "frame/screen_rect.h"
#include "platform/doublelist.h"

namespace vellor {

class ShadowNode : public DoubleListNode {
  public:
    uint8_t shChar = 0;  // shade character; SEETHRUCHAR keeps the characters, changes attributes
    uint8_t shAttrColor = 0;
    uint8_t shAttrMono = 0;
    FrameEdgeType shPosn = FRBB;  // edge the shadow hangs on
    int16_t shDX = 0;             // offsets of the top-left cell from the anchor
    int16_t shDY = 0;
    uint8_t shWidth = 0;
    uint8_t shHeight = 0;
    std::vector<ScreenBuffer> shBuf;  // saved cells, visible width per row
    MemCharge nodeCharge;             // the node's own bytes when built by the frame

    ShadowNode() = default;
    ~ShadowNode() override { done(); }

    // Allocates the save buffer; false with initStatus 8 without memory.
    bool init(uint8_t shadeChar, uint8_t color, uint8_t mono, FrameEdgeType edge, int16_t dx,
              int16_t dy, uint8_t width, uint8_t height);
    // Frees the save buffer; the screen is left as it is.
    void done() override;
    // The visible rectangle for that frame and those clip limits; false when nothing is visible.
    bool coordinates(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t minX, uint8_t minY,
                     uint8_t maxX, uint8_t maxY, int& left, int& top, int& right,
                     int& bottom) const;
    // Saves the covered cells, then shades them.
    void draw(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t minX, uint8_t minY,
              uint8_t maxX, uint8_t maxY);
    // Puts the saved cells back.
    void erase(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t minX, uint8_t minY,
               uint8_t maxX, uint8_t maxY);

    // Anchor of a shadow edge: top and left at (x1, y1), right at (x2, y1), bottom at (x1, y2).
    static void anchor(FrameEdgeType edge, int x1, int y1, int x2, int y2, int& col, int& row);

  private:
    MemCharge bufCharge_;
};

}  // namespace vellor
