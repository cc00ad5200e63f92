/*
 * Handles one header's life: init cuts the text and charges its buffer, modify grows that charge
 * only when it must, and update sets the offsets for a position code. The offsets are measured
 * from an anchor; draw and coordinates both resolve that anchor and add the offsets. In anchor,
 * only the three non-top-left corners move the anchor. Every edge position, like FRTL, anchors at
 * (x1, y1), so the offsets of bottom headers carry the height.
 */
#include "frame/header.h"

#include <algorithm>

#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/strings.h"

namespace vellor {

void HeaderNode::anchor(FrameCharType posn, int x1, int y1, int x2, int y2, int& col, int& row) {
    switch (posn) {
        case FRBL:
            col = x1;
            row = y2;
            break;
        case FRTR:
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

bool HeaderNode::init(const std::string& text, uint8_t color, uint8_t mono, int16_t dx, int16_t dy,
                      HeaderPosType type, FrameCharType posn) {
    // Emptying first drops any earlier text and its charge. If the allocator then refuses, the
    // node is left empty.
    done();
    const std::string st = limitString(text);
    if (!textCharge_.take(st.size() + 1)) {
        initStatus = ECOUTOFMEMORY;
        return false;
    }
    heName = st;
    heMaxLen = static_cast<uint8_t>(st.size());
    heAttrColor = color;
    heAttrMono = mono;
    heFlags = 0;
    heDX = dx;
    heDY = dy;
    heType = type;
    hePosn = posn;
    return true;
}

void HeaderNode::done() {
    heName.clear();
    heMaxLen = 0;
    textCharge_.release();
}

bool HeaderNode::modify(const std::string& text, int16_t dx, int16_t dy) {
    const std::string st = limitString(text);
    // Grows when the text is longer than the capacity, or when nothing is charged (after done).
    // For example, heMaxLen 10 and a 12-character text charge 13 bytes and set heMaxLen to 12; a
    // later 5-character text reuses that buffer.
    if (st.size() > heMaxLen || textCharge_.bytes() == 0) {
        // A bigger buffer first, so that a refusal leaves the old text drawable.
        MemCharge bigger;
        if (!bigger.take(std::max<size_t>(st.size(), heMaxLen) + 1)) return false;
        // After the swap, `bigger` holds the old charge and gives it back when it leaves scope.
        textCharge_.swap(bigger);
        heMaxLen = static_cast<uint8_t>(std::max<size_t>(st.size(), heMaxLen));
    }
    heName = st;
    heDX = dx;
    heDY = dy;
    return true;
}

void HeaderNode::coordinates(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, int& left, int& row,
                             int& right, int& bottom) {
    int ax = 0;
    int ay = 0;
    anchor(hePosn, x1, y1, x2, y2, ax, ay);
    left = ax + heDX;
    row = ay + heDY;
    // An empty name gives right = left - 1.
    right = left + static_cast<int>(heName.size()) - 1;
    bottom = row;
}

void HeaderNode::update(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, bool framed) {
    const int w = x2 - x1 + 1;
    const int f = framed ? 1 : 0;
    const int len = static_cast<int>(heName.size());
    switch (heType) {
        case HETL:
        case HETC:
        case HETR:
            heDY = 0;
            break;
        case HEBL:
        case HEBC:
        case HEBR:
            heDY = static_cast<int16_t>(y2 - y1);
            break;
        default:
            // Custom and span headers return here, before the second switch touches heDX.
            return;  // custom and span headers keep their offsets
    }
    switch (heType) {
        case HETL:
        case HEBL:
            heDX = static_cast<int16_t>(f);
            break;
        case HETC:
        case HEBC:
            // Centring example for a frame with x1 1, x2 20 and a border: w 20, length 6, so heDX
            // = (20-2-6)/2+1 = 7 and the text fills 8..13. The right-hand form gives 20-6-1 = 13,
            // filling 14..19 and sparing the corner. max(f, …) keeps a long text off the left
            // corner.
            heDX = static_cast<int16_t>(std::max(f, (w - 2 * f - len) / 2 + 1));
            break;
        default:
            heDX = static_cast<int16_t>(std::max(f, w - len - 1));
            break;
    }
}

void HeaderNode::draw(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, bool framed) {
    if (disabled()) return;
    int ax = 0;
    int ay = 0;
    anchor(hePosn, x1, y1, x2, y2, ax, ay);
    const int c = ax + heDX;
    const int r = ay + heDY;
    // A header starting above row 1 or left of column 1 is skipped entirely, not clipped.
    if (r < 1 || c < 1) return;
    const uint8_t attr = colorMono(heAttrColor, heAttrMono);
    MouseHider hide;
    // Span headers are written whole along their edge, cut only at the screen; other anchors draw
    // nothing.
    if (heType == HESPAN) {
        if (hePosn == FRTT || hePosn == FRBB) {
            writeRowClipped(heName, r, c, attr);
        } else if (hePosn == FRLL || hePosn == FRRR) {
            writeColumnClipped(heName, r, c, attr);
        }
        return;
    }
    int room;
    // When the header lies in the frame, with x2 20, c 14 and a border, room is 6 and covers
    // 14..19, leaving the right border intact.
    if (y1 <= r && r <= y2 && x1 <= c && c < x2) {
        room = framed ? x2 - c : x2 - c + 1;
    } else {
        room = screenWidth + 1 - c;
    }
    if (room > 0) writeRowClipped(heName.substr(0, static_cast<size_t>(room)), r, c, attr);
}

void HeaderNode::disable(bool on) {
    if (on) {
        heFlags |= HEDISABLED;
    } else {
        heFlags &= static_cast<uint8_t>(~HEDISABLED);
    }
}

}  // namespace vellor
