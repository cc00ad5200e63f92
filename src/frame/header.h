// A header: a short text on or near a frame's border (title, key hints, markers), placed by a
// position code and re-placed when its text changes.
#pragma once

#include <cstdint>
#include <string>

#include "frame/frame_types.h"
#include "platform/doublelist.h"

namespace vellor {

class HeaderNode : public DoubleListNode {
  public:
    std::string heName;    // the text; its capacity is heMaxLen
    uint8_t heMaxLen = 0;  // longest text held so far; never shrinks
    uint8_t heAttrColor = 0;
    uint8_t heAttrMono = 0;
    uint8_t heFlags = 0;  // HEDISABLED
    int16_t heDX = 0;     // offsets of the first character from the anchor
    int16_t heDY = 0;
    HeaderPosType heType = HECUSTOM;
    FrameCharType hePosn = FRTL;  // anchor position
    MemCharge nodeCharge;         // the node's own bytes when built by the frame

    HeaderNode() = default;
    ~HeaderNode() override { done(); }

    // Text is cut to 255 characters. False with initStatus 8 when the text buffer is refused.
    bool init(const std::string& text, uint8_t color, uint8_t mono, int16_t dx, int16_t dy,
              HeaderPosType type, FrameCharType posn);
    void done() override;
    // New text and offsets; a longer text needs a bigger buffer: false (text kept) without memory.
    bool modify(const std::string& text, int16_t dx, int16_t dy);
    virtual void draw(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, bool framed);
    // The cells the text occupies for that frame rectangle (right = left + length - 1).
    virtual void coordinates(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, int& left, int& row,
                             int& right, int& bottom);
    // Recomputes heDX/heDY from the position code (custom and span headers stay).
    virtual void update(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, bool framed);
    void disable(bool on);
    bool disabled() const { return (heFlags & HEDISABLED) != 0; }

    // Anchor of a header position for a frame rectangle: every edge anchors at (x1, y1).
    static void anchor(FrameCharType posn, int x1, int y1, int x2, int y2, int& col, int& row);

  private:
    MemCharge textCharge_;
};

}  // namespace vellor
