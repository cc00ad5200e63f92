/*
 * Keeps an off-screen cell buffer and can make it the global output target (virtualSegment,
 * virtualWidth, virtualHeight) until deactivate puts back the saved target. copyFromScreen and
 * copyToScreen move cells between that buffer and whatever target is current, with the mouse
 * hidden and the Crt window widened to the whole output screen while they run. alloc checks the
 * byte count against the platform memory check, and done releases the same count, so each alloc is
 * balanced by one done.
 */
#include "window/virt_screen.h"

#include <algorithm>

#include "platform/errorcodes.h"
#include "platform/memory.h"
#include "platform/mouse.h"

namespace vellor {

namespace {

// Largest buffer a virtual screen may have, in bytes.
constexpr uint32_t MAXVIRTSIZE = 65506;

// Runs f with the Crt window set to the whole output screen, then puts the window back.
template <class F>
void withWholeCrtWindow(F f) {
    // windMin and windMax pack a zero-based row in the high byte and column in the low byte; an
    // 80x25 screen gives windMax = (24 << 8) | 79 = 0x184F.
    uint16_t savedMin = windMin;
    uint16_t savedMax = windMax;
    windMin = 0;
    windMax = static_cast<uint16_t>(((virtualHeight - 1) << 8) | (virtualWidth - 1));
    f();
    windMin = savedMin;
    windMax = savedMax;
}

// Crt window corners (1-based, inclusive).
void crtWindow(int& x1, int& y1, int& x2, int& y2) {
    // Unpacks the zero-based bytes into 1-based corners: windMin 0x0000 and windMax 0x184F give
    // 1,1 to 80,25.
    x1 = (windMin & 0xFF) + 1;
    y1 = (windMin >> 8) + 1;
    x2 = (windMax & 0xFF) + 1;
    y2 = (windMax >> 8) + 1;
}

}  // namespace

bool VirtScreen::alloc(int rows, int cols) {
    // Calling done first means a second alloc releases the earlier buffer and its memory count
    // before taking new ones.
    done();
    // Two bytes per cell, so 25 rows of 80 give 4000; a zero or negative dimension gives 0, which
    // is refused like anything over MAXVIRTSIZE, and that bound also keeps vsSize within 16 bits.
    uint32_t size = (rows > 0 && cols > 0) ? static_cast<uint32_t>(rows) * cols * 2 : 0;
    if (size == 0 || size > MAXVIRTSIZE) {
        initStatus = ECWINCOORDSBAD;
        return false;
    }
    // vsAllocated records that this count was taken, so done releases it exactly once.
    if (!getMemCheck(size)) {
        initStatus = ECOUTOFMEMORY;
        return false;
    }
    buffer_.assign(size / 2, 0);
    vsWidth = static_cast<uint16_t>(cols);
    vsHeight = static_cast<uint16_t>(rows);
    vsSize = static_cast<uint16_t>(size);
    vsAllocated = true;
    // vsVideoSeg points into buffer_ and stops being valid once done clears the vector.
    vsVideoSeg = buffer_.data();
    clear(textAttr, ' ');
    return true;
}

void VirtScreen::done() {
    if (vsAllocated) freeMemCheck(vsSize);
    buffer_.clear();
    buffer_.shrink_to_fit();
    vsWidth = vsHeight = 0;
    vsVideoSeg = nullptr;
    vsSize = 0;
    vsAllocated = false;
    vsSaveSeg = nullptr;
    vsSaveWidth = vsSaveHeight = 0;
}

void VirtScreen::activate() {
    // activate and deactivate pair one to one: a second activate would record the buffer itself as
    // the target to return to.
    vsSaveSeg = virtualSegment;
    vsSaveWidth = virtualWidth;
    vsSaveHeight = virtualHeight;
    virtualSegment = vsVideoSeg;
    virtualWidth = vsWidth;
    virtualHeight = vsHeight;
}

void VirtScreen::deactivate() {
    virtualSegment = vsSaveSeg;
    virtualWidth = vsSaveWidth;
    virtualHeight = vsSaveHeight;
}

void VirtScreen::clear(uint8_t attr, char ch) {
    std::fill(buffer_.begin(), buffer_.end(), makeCell(static_cast<uint8_t>(ch), attr));
}

void VirtScreen::copyFromScreen(int row, int col) {
    // An unallocated buffer or a start cell outside it copies nothing.
    if (!vsAllocated || row < 1 || col < 1 || row > vsHeight || col > vsWidth) return;
    bool wasOn = false;
    hideMousePrim(wasOn);
    withWholeCrtWindow([&] {
        int x1, y1, x2, y2;
        crtWindow(x1, y1, x2, y2);
        // Copies only as much as both hold: on an 80-column screen, a 25x80 buffer filled from
        // column 41 takes 40 columns per row.
        int rowsToCopy = std::min(y2 - y1 + 1, vsHeight - row + 1);
        int colsToCopy = std::min(x2 - x1 + 1, vsWidth - col + 1);
        for (int r = 0; r < rowsToCopy; ++r) {
            CellWord* src = cellAt(y1 + r, x1);
            // Rows for which cellAt yields no cell are skipped.
            if (!src) continue;
            CellWord* dst = buffer_.data() + static_cast<size_t>(row - 1 + r) * vsWidth + (col - 1);
            moveScreen(src, dst, static_cast<size_t>(colsToCopy));
        }
    });
    showMousePrim(wasOn);
}

void VirtScreen::copyToScreen(int row, int col) {
    bool wasOn = false;
    hideMousePrim(wasOn);
    withWholeCrtWindow([&] {
        int x1, y1, x2, y2;
        crtWindow(x1, y1, x2, y2);
        // An unusable buffer does not end the call here: every row of the screen is then blanked.
        bool usable = vsAllocated && row >= 1 && col >= 1 && row <= vsHeight && col <= vsWidth;
        int rowsToCopy = usable ? std::min(y2 - y1 + 1, vsHeight - row + 1) : 0;
        int colsToCopy = usable ? std::min(x2 - x1 + 1, vsWidth - col + 1) : 0;
        // Cells the buffer does not reach are cleared.
        for (int r = 0; r < y2 - y1 + 1; ++r) {
            CellWord* dst = cellAt(y1 + r, x1);
            if (!dst) continue;
            int done = 0;
            if (r < rowsToCopy) {
                const CellWord* src =
                    buffer_.data() + static_cast<size_t>(row - 1 + r) * vsWidth + (col - 1);
                moveScreen(src, dst, static_cast<size_t>(colsToCopy));
                done = colsToCopy;
            }
            // Fills the columns right of what was copied, and all rows past rowsToCopy, with
            // blanks in textAttr; a 60-column buffer on an 80-column screen leaves columns 61 to
            // 80 blank.
            if (done < x2 - x1 + 1) fastFill(x2 - x1 + 1 - done, ' ', y1 + r, x1 + done, textAttr);
        }
    });
    showMousePrim(wasOn);
}

}  // namespace vellor
