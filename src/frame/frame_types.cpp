/*
 * Keeps the frame and arrow character sets as globals that can be changed at run time, each seeded
 * from a constant copy so they can be restored. Also provides the two scope helpers: MouseHider
 * hides the mouse while drawing, and MemCharge holds a checked-allocator charge. The clipped
 * writers cut a string at the screen edges before passing it to fastWrite or fastVert.
 */
#include "frame/frame_types.h"

#include "platform/crt.h"
#include "platform/mouse.h"

namespace vellor {

namespace {
constexpr FrameArray kDefWindowFrame{0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xCD, 0xB3, 0xB3};
constexpr FrameArray kNoWindowFrame{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr ArrowArray kDefArrows{0x1B, 0x1A, 0x18, 0x19};
}  // namespace

FrameArray defWindowFrame = kDefWindowFrame;
FrameArray noWindowFrame = kNoWindowFrame;
ArrowArray defArrows = kDefArrows;

// Discards any run-time change by copying back the constants from the anonymous namespace.
void resetFrameGlobalsForTests() {
    defWindowFrame = kDefWindowFrame;
    noWindowFrame = kNoWindowFrame;
    defArrows = kDefArrows;
}

MouseHider::MouseHider() {
    hideMousePrim(wasOn_);
}
MouseHider::~MouseHider() {
    showMousePrim(wasOn_);
}

bool MemCharge::take(size_t bytes) {
    // Releasing first means an object never holds two charges; if the allocator refuses, the
    // object ends up holding nothing rather than its old charge.
    release();
    if (!getMemCheck(bytes)) return false;
    bytes_ = bytes;
    return true;
}

void MemCharge::release() {
    // Zero means nothing is held, so calling release again is harmless.
    if (bytes_ != 0) freeMemCheck(bytes_);
    bytes_ = 0;
}

void writeRowClipped(const std::string& st, int row, int col, uint8_t attr) {
    if (st.empty() || row < 1 || row > virtualHeight || col > virtualWidth) return;
    size_t skip = 0;
    // The part left of column 1 is dropped: "Hello" at col -2 gives skip 3 and writes "lo" from
    // column 1.
    if (col < 1) {
        skip = static_cast<size_t>(1 - col);
        if (skip >= st.size()) return;
        col = 1;
    }
    // On an 80-column screen, col 78 leaves room 3; substr simply stops at the string's end.
    size_t room = static_cast<size_t>(virtualWidth - col + 1);
    fastWrite(st.substr(skip, room), row, col, attr);
}

void writeColumnClipped(const std::string& st, int row, int col, uint8_t attr) {
    if (st.empty() || col < 1 || col > virtualWidth || row > virtualHeight) return;
    size_t skip = 0;
    if (row < 1) {
        skip = static_cast<size_t>(1 - row);
        if (skip >= st.size()) return;
        row = 1;
    }
    size_t room = static_cast<size_t>(virtualHeight - row + 1);
    fastVert(st.substr(skip, room), row, col, attr);
}

}  // namespace vellor
