/*
 * Places a shadow rectangle next to a frame, then saves, shades and restores its cells. init sizes
 * a save buffer to width×height cells and charges it to bufCharge_. coordinates takes the anchor
 * of the chosen edge, adds the offsets, then clips to the limits and the screen. draw saves the
 * visible cells with screenToBuffer before shading them, and erase writes them back with
 * bufferToScreen. Both therefore need the same frame and limits, so that the buffer layout
 * matches.
 */
#include "frame/shadow.h"

#include <algorithm>

#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/strings.h"

namespace vellor {

void ShadowNode::anchor(FrameEdgeType edge, int x1, int y1, int x2, int y2, int& col, int& row) {
    switch (edge) {
        // The right edge anchors at the frame's top-right corner.
        case FRRR:
            col = x2;
            row = y1;
            break;
        case FRBB:
            col = x1;
            row = y2;
            break;
        // The top and left edges, and any other value, anchor at the top-left corner.
        default:
            col = x1;
            row = y1;
            break;
    }
}

bool ShadowNode::init(uint8_t shadeChar, uint8_t color, uint8_t mono, FrameEdgeType edge,
                      int16_t dx, int16_t dy, uint8_t width, uint8_t height) {
    // Any earlier buffer is freed first.
    done();
    const size_t cells = static_cast<size_t>(width) * height;
    // On failure shBuf stays empty, so draw and erase do nothing.
    if (!bufCharge_.take(cells * 2)) {
        initStatus = ECOUTOFMEMORY;
        return false;
    }
    shBuf.assign(cells, 0);
    shChar = shadeChar;
    shAttrColor = color;
    shAttrMono = mono;
    shPosn = edge;
    shDX = dx;
    shDY = dy;
    shWidth = width;
    shHeight = height;
    return true;
}

void ShadowNode::done() {
    shBuf.clear();
    shBuf.shrink_to_fit();
    bufCharge_.release();
}

bool ShadowNode::coordinates(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t minX,
                             uint8_t minY, uint8_t maxX, uint8_t maxY, int& left, int& top,
                             int& right, int& bottom) const {
    int ax = 0;
    int ay = 0;
    anchor(shPosn, x1, y1, x2, y2, ax, ay);
    // For FRBB on a frame from (10,5) to (40,15), with dx 2, dy 1, width 31 and height 1, the
    // shadow covers columns 12..42 on row 16.
    ax += shDX;
    ay += shDY;
    // Full-width arithmetic: a shadow wholly left of or above the limits stays invisible
    // instead of wrapping round to a huge right or bottom edge.
    right = std::min<int>(ax + shWidth - 1, maxX);
    bottom = std::min<int>(ay + shHeight - 1, maxY);
    left = std::max<int>(ax, minX);
    top = std::max<int>(ay, minY);
    // Never outside the output screen, whatever the limits say.
    left = std::max(left, 1);
    top = std::max(top, 1);
    right = std::min(right, virtualWidth);
    bottom = std::min(bottom, virtualHeight);
    return right >= left && bottom >= top;
}

void ShadowNode::draw(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t minX, uint8_t minY,
                      uint8_t maxX, uint8_t maxY) {
    int left, top, right, bottom;
    if (!coordinates(x1, y1, x2, y2, minX, minY, maxX, maxY, left, top, right, bottom)) return;
    // A zero-sized shadow saves nothing.
    if (shBuf.empty()) return;
    MouseHider hide;
    // The cells are saved before shading so that erase restores them exactly; each row is stored
    // at the visible width.
    screenToBuffer(left, top, right, bottom, shBuf.data());
    const uint8_t attr = colorMono(shAttrColor, shAttrMono);
    const int w = right - left + 1;
    // SEETHRUCHAR keeps the characters underneath and changes only their attributes.
    if (shChar == SEETHRUCHAR) {
        for (int row = top; row <= bottom; ++row) changeAttribute(w, row, left, attr);
    } else {
        const std::string shade = charStr(static_cast<char>(shChar), w);
        for (int row = top; row <= bottom; ++row) fastWrite(shade, row, left, attr);
    }
}

void ShadowNode::erase(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t minX, uint8_t minY,
                       uint8_t maxX, uint8_t maxY) {
    int left, top, right, bottom;
    if (!coordinates(x1, y1, x2, y2, minX, minY, maxX, maxY, left, top, right, bottom)) return;
    if (shBuf.empty()) return;
    MouseHider hide;
    // This restores correctly only if the same visible rectangle as in draw is computed.
    bufferToScreen(left, top, right, bottom, shBuf.data());
}

}  // namespace vellor
