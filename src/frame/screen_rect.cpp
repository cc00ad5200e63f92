/*
 * Saves and restores rectangles of cells between the output screen and a row-major buffer,
 * clipping each row to the screen as it goes. A ScreenRect either owns a buffer made by alloc,
 * charged through charge_, or borrows one given to init; both call done() first, so an earlier
 * owned buffer is always freed. copyFromScreen and copyToScreen hide the mouse and pass the whole
 * rectangle to the free functions, and all three copy routines share forEachVisibleRowPart. Errors
 * are stored in srRes until srResult reads and clears them.
 */
#include "frame/screen_rect.h"

#include <algorithm>

#include "platform/errorcodes.h"

namespace vellor {

namespace {

// Walks the rows of a rectangle and hands each the part of the row that lies on the output
// screen: (screen cell, buffer offset of that cell, cell count).
template <class Fn>
void forEachVisibleRowPart(int left, int top, int right, int bottom, int bufWidth, int bufLeft,
                           int bufTop, Fn fn) {
    // An inverted rectangle, or no output screen, copies nothing.
    if (bottom < top || right < left || !virtualSegment) return;
    // Screen columns are 1-based, so the columns are clipped to 1..virtualWidth here, and the rows
    // are clipped in the loop.
    const int c0 = std::max(left, 1);
    const int c1 = std::min(right, virtualWidth);
    if (c1 < c0) return;
    for (int row = std::max(top, 1); row <= std::min(bottom, virtualHeight); ++row) {
        CellWord* screen = virtualSegment + static_cast<size_t>(row - 1) * virtualWidth + (c0 - 1);
        // The offset is measured from the buffer's own origin, so clipped cells keep their place:
        // with left 0, right 4 and width 5, c0 is 1 and the offset is 1, which skips buffer cell
        // 0.
        size_t offset = static_cast<size_t>(row - bufTop) * bufWidth + (c0 - bufLeft);
        fn(screen, offset, static_cast<size_t>(c1 - c0 + 1));
    }
}

}  // namespace

void screenToBuffer(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                    ScreenBuffer* buffer) {
    if (!buffer) return;
    // The buffer is exactly as wide as the rectangle and starts at its top-left cell.
    forEachVisibleRowPart(left, top, right, bottom, right - left + 1, left, top,
                          [&](CellWord* screen, size_t offset, size_t count) {
                              moveScreen(screen, buffer + offset, count);
                          });
}

void bufferToScreen(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                    const ScreenBuffer* buffer) {
    if (!buffer) return;
    forEachVisibleRowPart(left, top, right, bottom, right - left + 1, left, top,
                          [&](CellWord* screen, size_t offset, size_t count) {
                              moveScreen(buffer + offset, screen, count);
                          });
}

void ScreenRect::srZeroOut() {
    srContents = false;
    srAllocated = false;
    srRes = 0;
    srBufPtr = nullptr;
}

bool ScreenRect::alloc(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
    // done() must run before srZeroOut clears srAllocated; otherwise an owned buffer and its
    // charge would never be released.
    done();
    srZeroOut();
    srXL = left;
    srYL = top;
    srXH = right;
    srYH = bottom;
    const uint16_t bytes = bufSize();
    // If the charge fails, the rectangle is kept but left without a buffer.
    if (!charge_.take(bytes)) {
        initStatus = ECOUTOFMEMORY;
        done();
        return false;
    }
    // The buffer is bytes / 2 zeroed cells; an inverted rectangle gets an empty vector and a null
    // srBufPtr.
    owned_.assign(bytes / 2, 0);
    srBufPtr = owned_.empty() ? nullptr : owned_.data();
    srAllocated = true;
    return true;
}

bool ScreenRect::init(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                      ScreenBuffer* buffer) {
    done();
    srZeroOut();
    srXL = left;
    srYL = top;
    srXH = right;
    srYH = bottom;
    // A borrowed buffer leaves srAllocated false, so done() only forgets it.
    srBufPtr = buffer;
    return true;
}

void ScreenRect::done() {
    if (srAllocated) {
        owned_.clear();
        owned_.shrink_to_fit();
        charge_.release();
        srAllocated = false;
    }
    srBufPtr = nullptr;
    srContents = false;
}

uint16_t ScreenRect::bufSize() const {
    if (srXH < srXL || srYH < srYL) return 0;
    return static_cast<uint16_t>((srYH - srYL + 1) * (srXH - srXL + 1) * 2);
}

void ScreenRect::copyFromScreen() {
    MouseHider hide;
    screenToBuffer(srXL, srYL, srXH, srYH, srBufPtr);
}

void ScreenRect::copyToScreen() {
    MouseHider hide;
    bufferToScreen(srXL, srYL, srXH, srYH, srBufPtr);
}

void ScreenRect::copyPartToScreen(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
    // The sub-rectangle must lie inside the stored one; otherwise a nonfatal code is recorded and
    // nothing is drawn.
    if (left < srXL || right > srXH || top < srYL || bottom > srYH) {
        srRes = EPNONFATAL + ECWINCOORDSBAD;
        return;
    }
    if (!srBufPtr) return;
    MouseHider hide;
    const ScreenBuffer* buffer = srBufPtr;
    // The offsets use the full rectangle's width and origin: in a rectangle 10 cells wide, the
    // cell at srXL+2 on row srYL+1 is at offset 12.
    forEachVisibleRowPart(left, top, right, bottom, srXH - srXL + 1, srXL, srYL,
                          [&](CellWord* screen, size_t offset, size_t count) {
                              moveScreen(buffer + offset, screen, count);
                          });
}

uint16_t ScreenRect::srResult() {
    // Each error is reported once.
    const uint16_t res = srRes;
    srRes = 0;
    return res;
}

void ScreenRect::coordinates(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom) const {
    left = srXL;
    top = srYL;
    right = srXH;
    bottom = srYH;
}

}  // namespace vellor
