// A rectangle of screen cells with a buffer that can hold a copy of them: what a window covers,
// a hidden window's contents, the cells under a shadow.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/frame_types.h"
#include "platform/crt.h"
#include "platform/root.h"

namespace vellor {

// Cells of a rectangle row after row, each row as wide as the rectangle, nothing between rows.
using ScreenBuffer = CellWord;

class ScreenRect : public Root {
  public:
    uint8_t srXL = 0, srYL = 0;
    uint8_t srXH = 0, srYH = 0;
    bool srContents = false;   // the buffer holds a valid copy (kept by the owner)
    bool srAllocated = false;  // the buffer was allocated by alloc() and is owned here
    ScreenBuffer* srBufPtr = nullptr;
    uint16_t srRes = 0;

    ScreenRect() = default;
    ~ScreenRect() override { done(); }

    // Stores the rectangle and allocates an owned buffer; false with initStatus 8 without memory.
    bool alloc(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
    // Stores the rectangle over a buffer the caller keeps (may be null: no buffer yet).
    bool init(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, ScreenBuffer* buffer);
    void srZeroOut();
    // Frees an owned buffer, forgets a borrowed one.
    void done() override;

    uint16_t bufSize() const;  // bytes: cells * 2, 0 for an inverted rectangle
    void copyFromScreen();
    void copyToScreen();
    // Puts a sub-rectangle of the saved copy back at its place; 18100 when it is not inside.
    void copyPartToScreen(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
    uint16_t srResult();  // returns srRes and clears it
    void storeContents(bool valid) { srContents = valid; }
    bool haveContents() const { return srContents; }
    void coordinates(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom) const;

  private:
    std::vector<ScreenBuffer> owned_;
    MemCharge charge_;
};

// Copy between the output screen (virtualSegment) and a buffer laid out as above. Cells of the
// rectangle that lie off the output screen are skipped; the buffer keeps its layout. Neither
// hides the mouse cursor: the callers do.
void screenToBuffer(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, ScreenBuffer* buffer);
void bufferToScreen(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                    const ScreenBuffer* buffer);

}  // namespace vellor
