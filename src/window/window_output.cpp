// Window output: text, cursor, scrolling of the text area, and keeping the scroll bars and
// headers of the frames in step. Coordinates are relative to the text area.
#include <algorithm>
#include <cstdlib>

#include "platform/errorcodes.h"
#include "platform/strings.h"
#include "window/raw_window.h"

namespace vellor {

void RawWindow::setTextAttr(uint8_t color, uint8_t mono) {
    wTextColor = color;
    // Both attributes are stored; wTextMono is what mapMono makes of the pair.
    wTextMono = mapMono(color, mono);
}

void RawWindow::setBackChar(char ch) {
    wBackChar = ch;
}

void RawWindow::wGotoXY(int x, int y) {
    // The cursor is stored in absolute columns: with wXL 5, x 1 gives column 5.
    wCursorX = static_cast<uint8_t>(x + wXL - 1);
    wCursorY = static_cast<uint8_t>(y + wYL - 1);
    // The qualified call skips any override such as StackWindow::isCurrent; only the current
    // window moves the hardware cursor, others keep the position for later.
    if (RawWindow::isCurrent()) gotoXYAbs(wCursorX, wCursorY);
}

void RawWindow::wWhereXYAbs(int& x, int& y) {
    // Output may have moved the real cursor of the current window, so it is read back rather than
    // taken from the stored fields.
    if (RawWindow::isCurrent()) {
        x = whereXAbs();
        y = whereYAbs();
    } else {
        x = wCursorX;
        y = wCursorY;
    }
}

void RawWindow::wWhereXY(int& x, int& y) {
    wWhereXYAbs(x, y);
    // Back to text-area coordinates: wXL 5 and absolute column 7 give 3.
    x -= wXL - 1;
    y -= wYL - 1;
}

void RawWindow::setCursor(CursorType ct) {
    wCursor = ct;
    if (RawWindow::isCurrent()) setCursorType(cursorTypeScanLines(ct));
}

void RawWindow::wFastText(const std::string& s, int row, int col) {
    if ((wFlags & WACTIVE) == 0) {
        error(EPNONFATAL + ECWINNOTACTIVE);
        return;
    }
    // Positions left of or above the text area would land on the frame: nothing is written.
    if (row < 1 || col < 1) return;
    const int absRow = row + wYL - 1;
    const int absCol = col + wXL - 1;
    // With wXL 10, wXH 49 and col 35, absCol is 44 and maxLen 6, so longer text is cut to six
    // cells; rows past wYH write nothing.
    const int maxLen = wXH - absCol + 1;
    if (maxLen <= 0 || absRow > wYH) return;
    MouseHider hider;
    std::string text = limitString(s);
    if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<size_t>(maxLen));
    fastText(text, absRow, absCol);
}

// Scrolls columns wXL..xh of every text-area row; a positive count moves the contents left and
// blanks the right end, a negative one moves them right and blanks the left end.
void RawWindow::rwScrollHorizPart(int cols, int xh) {
    if ((wFlags & WACTIVE) == 0) {
        error(EPNONFATAL + ECWINNOTACTIVE);
        return;
    }
    if (cols == 0) return;
    const int width = xh - wXL + 1;
    if (width <= 0) return;
    // A shift wider than the part only clears it.
    const int n = std::min(std::abs(cols), width);
    const uint8_t attr = textAreaAttr();
    MouseHider hider;
    for (int row = wYL; row <= wYH; ++row) {
        if (n < width) {
            CellWord* left = cellAt(row, wXL);
            CellWord* shifted = cellAt(row, wXL + n);
            if (left != nullptr && shifted != nullptr) {
                if (cols > 0) {
                    moveScreen(shifted, left, static_cast<size_t>(width - n));
                } else {
                    moveScreen(left, shifted, static_cast<size_t>(width - n));
                }
            }
        }
        fastFill(n, wBackChar, row, cols > 0 ? xh - n + 1 : wXL, attr);
    }
}

// A positive count moves rows up and blanks the bottom n; a negative count moves them down and
// blanks the top n. Each loop runs in the direction that reads a source row before it is
// overwritten.
void RawWindow::rwScrollVert(int rows) {
    if ((wFlags & WACTIVE) == 0) {
        error(EPNONFATAL + ECWINNOTACTIVE);
        return;
    }
    if (rows == 0) return;
    const int h = height();
    const int w = width();
    const int n = std::min(std::abs(rows), h);
    const uint8_t attr = textAreaAttr();
    MouseHider hider;
    auto moveRow = [&](int from, int to) {
        CellWord* src = cellAt(from, wXL);
        CellWord* dst = cellAt(to, wXL);
        if (src != nullptr && dst != nullptr) moveScreen(src, dst, static_cast<size_t>(w));
    };
    if (rows > 0) {
        for (int row = wYL; row <= wYH - n; ++row) moveRow(row + n, row);
        for (int row = wYH - n + 1; row <= wYH; ++row) fastFill(w, wBackChar, row, wXL, attr);
    } else {
        for (int row = wYH; row >= wYL + n; --row) moveRow(row - n, row);
        for (int row = wYL; row <= wYL + n - 1; ++row) fastFill(w, wBackChar, row, wXL, attr);
    }
}

void RawWindow::drawSlider(FrameEdgeType edge, int32_t value) {
    // A window that is not current only records the value for its next frame draw; an alternate
    // frame keeps the same value.
    if (RawWindow::isCurrent()) {
        wFrame.drawSlider(edge, value);
    } else {
        wFrame.setSliderValue(edge, value);
    }
    if ((wFlags & WALTFRAME) != 0) aFrame.setSliderValue(edge, value);
}

// Steps from value by delta until the slider slot equals pos; pos must lie strictly inside the
// track, the user range must be non-empty and delta positive, or value comes back unchanged.
int32_t RawWindow::tweakSlider(FrameEdgeType edge, uint8_t pos, int32_t value, int32_t delta) {
    ScrollBar* bar = wFrame.scrollBar(edge);
    if (bar == nullptr) return value;
    if (pos < bar->sbMinPos + 1 || pos > bar->sbMaxPos - 1) {
        wFrame.error(EPNONFATAL + ECWINCOORDSBAD);
        return value;
    }
    if (bar->sbMaxUser <= bar->sbMinUser) return value;
    // A step that does not move would never reach the slot.
    if (delta <= 0) return value;
    // Wide values so that stepping past the ends of the 32-bit range cannot wrap.
    int64_t v = value;
    auto slot = [&](int64_t x) {
        return bar->sliderPosition(
            static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)));
    };
    // Moving towards a higher slot, the value is first stepped below pos and then stepped upward
    // onto it; moving towards a lower slot, it ends by stepping downward onto pos.
    if (pos > bar->sbCurPos) {
        while (slot(v) > pos) v -= delta;
    }
    while (slot(v) < pos) v += delta;
    if (pos < bar->sbCurPos) {
        while (slot(v) > pos) v -= delta;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

void RawWindow::changeScrollBar(FrameEdgeType edge, int32_t minValue, int32_t maxValue) {
    // Only the current window redraws the bar; the alternate frame just records the new range.
    wFrame.changeScrollBar(edge, minValue, maxValue, RawWindow::isCurrent());
    if ((wFlags & WALTFRAME) != 0) aFrame.changeScrollBar(edge, minValue, maxValue, false);
}

bool RawWindow::rwValidMainHeader(uint8_t index) const {
    // Index 255 is refused, and any index is refused while wFramePtr points anywhere but the main
    // frame.
    return index != 255 && wFramePtr == &wFrame;
}

void RawWindow::changeHeader(uint8_t index, const std::string& s) {
    bool redraw = false;
    // redraw tells whether the whole frame must be redrawn rather than the one header; a frame
    // error is passed on and nothing is drawn, and a window that is not current only keeps the new
    // string.
    wFrame.changeHeaderString(index, s, redraw);
    if (uint16_t code = wFrame.getLastError(); code != 0) {
        error(code);
        return;
    }
    if (!RawWindow::isCurrent()) return;
    if (redraw) {
        wFrame.updateFrame();
    } else {
        wFrame.drawHeader(index);
    }
}

}  // namespace vellor
