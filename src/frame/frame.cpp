/*
 * Manages a text-mode window frame: its four corners, border characters and colours, lists of
 * headers, shadows and hot regions, and up to four scroll bars, one per edge. init() sets these
 * up; the add* calls fill the lists, each placed relative to the current corners. draw() paints
 * border, headers and scroll bars through updateFrame() and then the shadows. Failures do not stop
 * the caller: they store a code in frRes, which getLastError() returns and clears. evaluatePos()
 * turns a screen point into the frame part under it, the hot code there and, on a bar, the bar's
 * value.
 */
#include "frame/frame.h"

#include <string>
#include <utility>

#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/strings.h"

namespace vellor {

// --- AbstractFrame ----------------------------------------------------------------------------

bool AbstractFrame::init(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
    // Corners are stored as given, with no check of their order; the clip limits start open over
    // the whole 16-bit range.
    frXL = left;
    frYL = top;
    frXH = right;
    frYH = bottom;
    setClipLimits(1, 1, 0xFFFF, 0xFFFF);
    return true;
}

void AbstractFrame::setClipLimits(uint16_t minX, uint16_t minY, uint16_t maxX, uint16_t maxY) {
    frMinXL = minX;
    frMinYL = minY;
    frMaxXH = maxX;
    frMaxYH = maxY;
}

// --- Frame: construction, border, errors ------------------------------------------------------

Frame::~Frame() {
    done();
}

bool Frame::init(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, const FrameArray& chars,
                 const ColorSet& colors) {
    // Drops headers, shadows, hot regions and bars from an earlier init and clears the error code,
    // so a frame can be initialised again.
    frZeroOut();
    if (!AbstractFrame::init(left, top, right, bottom)) return false;
    frFrameColor = colors.frameColor;
    frFrameMono = colors.frameMono;
    frHeaderColor = colors.headerColor;
    frHeaderMono = colors.headerMono;
    frShadowColor = colors.shadowColor;
    frShadowMono = colors.shadowMono;
    frChars = chars;
    // frFramed records whether any border character is drawn; setFrameType keeps it current.
    frFramed = isFramed();
    // Clipping is narrowed to the screen's size.
    setClipLimits(1, 1, static_cast<uint16_t>(screenWidth), static_cast<uint16_t>(screenHeight));
    return true;
}

bool Frame::frInitFrom(const Frame& source) {
    // Copying onto itself only empties the lists.
    if (&source == this) {
        frZeroOut();
        return true;
    }
    // Copies geometry, colours and border characters only; the copy ends with no headers, shadows,
    // hot regions or bars.
    frZeroOut();
    frXL = source.frXL;
    frYL = source.frYL;
    frXH = source.frXH;
    frYH = source.frYH;
    frMinXL = source.frMinXL;
    frMinYL = source.frMinYL;
    frMaxXH = source.frMaxXH;
    frMaxYH = source.frMaxYH;
    frFrameColor = source.frFrameColor;
    frFrameMono = source.frFrameMono;
    frHeaderColor = source.frHeaderColor;
    frHeaderMono = source.frHeaderMono;
    frShadowColor = source.frShadowColor;
    frShadowMono = source.frShadowMono;
    frFramed = source.frFramed;
    frChars = source.frChars;
    frZeroOut();
    return true;
}

// Does what done() does and also clears the stored error.
void Frame::frZeroOut() {
    frHeaders.done();
    frShadows.done();
    frHotSpots.done();
    for (auto& bar : frBars) bar.reset();
    frRes = 0;
}

void Frame::done() {
    frHeaders.done();
    frShadows.done();
    frHotSpots.done();
    for (auto& bar : frBars) bar.reset();
}

void Frame::setFrameType(const FrameArray& chars) {
    frChars = chars;
    frFramed = isFramed();
}

void Frame::setFrameAttr(uint8_t color, uint8_t mono) {
    frFrameColor = color;
    frFrameMono = mapMono(color, mono);
}

void Frame::frGetColors(ColorSet& colors) const {
    colors.frameColor = frFrameColor;
    colors.frameMono = frFrameMono;
    colors.headerColor = frHeaderColor;
    colors.headerMono = frHeaderMono;
    colors.shadowColor = frShadowColor;
    colors.shadowMono = frShadowMono;
}

bool Frame::isFramed() const {
    // True when any one of the border characters is drawn; a frame whose characters are all
    // NOFRAMECHAR is unframed.
    for (uint8_t ch : frChars) {
        if (ch != NOFRAMECHAR) return true;
    }
    return false;
}

void Frame::withinFrameCoords(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom) const {
    // Each side moves inward by one only when that side's edge is drawn: corners 10,5 to 30,15
    // with all edges drawn give 11,6 to 29,14.
    left = static_cast<uint8_t>(frChars[FRLL] != NOFRAMECHAR ? frXL + 1 : frXL);
    top = static_cast<uint8_t>(frChars[FRTT] != NOFRAMECHAR ? frYL + 1 : frYL);
    right = static_cast<uint8_t>(frChars[FRRR] != NOFRAMECHAR ? frXH - 1 : frXH);
    bottom = static_cast<uint8_t>(frChars[FRBB] != NOFRAMECHAR ? frYH - 1 : frYH);
}

void Frame::drawBorder() {
    // Sizes include both corners: frXL 10 and frXH 30 give width 21, so the top edge has 19
    // characters from column 11 to 29.
    const int width = frXH - frXL + 1;
    const int height = frYH - frYL + 1;
    const uint8_t attr = colorMono(frFrameColor, frFrameMono);
    auto edge = [&](FrameCharType pos, int count) {
        return charStr(static_cast<char>(frChars[pos]), count);
    };
    MouseHider hide;
    if (frChars[FRTT] != NOFRAMECHAR) writeRowClipped(edge(FRTT, width - 2), frYL, frXL + 1, attr);
    if (frChars[FRBB] != NOFRAMECHAR) writeRowClipped(edge(FRBB, width - 2), frYH, frXL + 1, attr);
    if (frChars[FRLL] != NOFRAMECHAR) {
        writeColumnClipped(edge(FRLL, height - 2), frYL + 1, frXL, attr);
    }
    if (frChars[FRRR] != NOFRAMECHAR) {
        writeColumnClipped(edge(FRRR, height - 2), frYL + 1, frXH, attr);
    }
    // Corners are written after the edges, over their ends.
    if (frChars[FRTL] != NOFRAMECHAR) writeRowClipped(edge(FRTL, 1), frYL, frXL, attr);
    if (frChars[FRTR] != NOFRAMECHAR) writeRowClipped(edge(FRTR, 1), frYL, frXH, attr);
    if (frChars[FRBL] != NOFRAMECHAR) writeRowClipped(edge(FRBL, 1), frYH, frXL, attr);
    if (frChars[FRBR] != NOFRAMECHAR) writeRowClipped(edge(FRBR, 1), frYH, frXH, attr);
}

void Frame::updateFrame() {
    ComposedDraw layers;
    drawBorder();
    drawHeaders();
    drawScrollBars();
}

void Frame::draw() {
    ComposedDraw layers;
    updateFrame();
    // Shadows are drawn after the frame itself.
    drawShadows();
}

void Frame::error(uint16_t code) {
    frRes = code;
}

uint16_t Frame::getLastError() {
    // Returns the code and resets it to 0; peekLastError reads it without resetting.
    const uint16_t res = frRes;
    frRes = 0;
    return res;
}

uint16_t Frame::peekLastError() {
    return frRes;
}

// --- Headers ------------------------------------------------------------------------------------

void Frame::addHeader(const std::string& text, HeaderPosType pos) {
    addHeaderColor(text, pos, frHeaderColor, frHeaderMono);
}

void Frame::addHeaderColor(const std::string& text, HeaderPosType pos, uint8_t color,
                           uint8_t mono) {
    // A failed allocation or a failed init both leave node empty, and addAnyHeader then records
    // out-of-memory.
    std::unique_ptr<HeaderNode> node = allocChecked<HeaderNode>();
    if (node && !node->init(text, color, mono, 0, 0, pos, FRTL)) node.reset();
    // Places the header against the current corners and whether a border is drawn.
    if (node) node->update(frXL, frYL, frXH, frYH, frFramed);
    addAnyHeader(std::move(node));
}

void Frame::addAnyHeader(std::unique_ptr<HeaderNode> node) {
    if (!node) {
        error(EPFATAL + ECOUTOFMEMORY);
        return;
    }
    frHeaders.append(std::move(node));
}

HeaderNode* Frame::frFindHeader(uint8_t index) const {
    // Walks the list from the front; any index at or past the count, 255 included, gives nullptr.
    if (index >= frHeaders.size()) return nullptr;
    DoubleListNode* n = frHeaders.first();
    for (uint8_t i = 0; i < index; ++i) n = DoubleList::next(n);
    return static_cast<HeaderNode*>(n);
}

uint8_t Frame::getLastHeaderIndex() const {
    // 255 stands for "no headers", since a uint8_t index cannot be -1.
    return static_cast<uint8_t>(frHeaders.size() == 0 ? 255 : frHeaders.size() - 1);
}

void Frame::changeHeaderString(uint8_t index, const std::string& text, bool& redrawFrame) {
    frChangeHeaderString(frFindHeader(index), text, redrawFrame);
}

void Frame::frChangeHeaderString(HeaderNode* node, const std::string& text, bool& redrawFrame) {
    if (!node) {
        error(EPNONFATAL + ECWINBADINDEX);
        return;
    }
    int oldLeft, oldRow, oldRight, oldBottom;
    // Coordinates before the change, to compare with those after it.
    node->coordinates(frXL, frYL, frXH, frYH, oldLeft, oldRow, oldRight, oldBottom);
    if (!node->modify(text, node->heDX, node->heDY)) {
        error(EPFATAL + ECOUTOFMEMORY);
        return;
    }
    node->update(frXL, frYL, frXH, frYH, frFramed);
    int newLeft, newRow, newRight, newBottom;
    node->coordinates(frXL, frYL, frXH, frYH, newLeft, newRow, newRight, newBottom);
    // No redraw is needed only when the new text is on the same row and covers every old cell: old
    // 12..17 and new 10..20 give false. A shorter text leaves old cells behind and gives true.
    redrawFrame = !(newRow == oldRow && newLeft <= oldLeft && newRight >= oldRight);
}

void Frame::drawHeader(uint8_t index) {
    HeaderNode* node = frFindHeader(index);
    if (!node) {
        error(EPNONFATAL + ECWINBADINDEX);
        return;
    }
    node->draw(frXL, frYL, frXH, frYH, frFramed);
}

void Frame::disableHeader(uint8_t index, bool on) {
    HeaderNode* node = frFindHeader(index);
    if (!node) {
        error(EPNONFATAL + ECWINBADINDEX);
        return;
    }
    node->disable(on);
}

void Frame::drawHeaders() {
    for (DoubleListNode* n = frHeaders.first(); n; n = DoubleList::next(n)) {
        static_cast<HeaderNode*>(n)->draw(frXL, frYL, frXH, frYH, frFramed);
    }
}

// --- Shadows ------------------------------------------------------------------------------------

void Frame::addCustomShadow(uint8_t shadeChar, FrameEdgeType edge, int16_t dx, int16_t dy,
                            uint8_t width, uint8_t height, uint8_t color, uint8_t mono) {
    std::unique_ptr<ShadowNode> node = allocChecked<ShadowNode>();
    // Any init failure is reported as out of memory too.
    if (!node || !node->init(shadeChar, color, mapMono(color, mono), edge, dx, dy, width, height)) {
        error(EPFATAL + ECOUTOFMEMORY);
        return;
    }
    frShadows.append(std::move(node));
}

void Frame::drawShadows() {
    for (DoubleListNode* n = frShadows.first(); n; n = DoubleList::next(n)) {
        static_cast<ShadowNode*>(n)->draw(frXL, frYL, frXH, frYH, frMinXL, frMinYL, frMaxXH,
                                          frMaxYH);
    }
}

void Frame::eraseShadows() {
    // Erased in the reverse of drawing order, so where shadows overlap, the first one drawn is
    // undone last.
    for (DoubleListNode* n = frShadows.last(); n; n = DoubleList::prev(n)) {
        static_cast<ShadowNode*>(n)->erase(frXL, frYL, frXH, frYH, frMinXL, frMinYL, frMaxXH,
                                           frMaxYH);
    }
}

// --- Hot regions --------------------------------------------------------------------------------

void Frame::addHotRegion(FrameCharType anchor, uint8_t hotCode, int16_t dx, int16_t dy,
                         uint8_t width, uint8_t height) {
    std::unique_ptr<HotNode> node = allocChecked<HotNode>();
    if (!node || !node->init(HECUSTOM, anchor, dx, dy, width, height, hotCode)) {
        error(EPFATAL + ECOUTOFMEMORY);
        return;
    }
    frHotSpots.append(std::move(node));
}

void Frame::addHotHeader(HeaderPosType pos, uint8_t hotCode, uint8_t width) {
    int16_t dx = 0;
    int16_t dy = 0;
    {
        // Placed like a header of that length would be; its characters do not matter.
        std::unique_ptr<HeaderNode> probe = allocChecked<HeaderNode>();
        // A blank probe header of the requested width goes through the same placement, which gives
        // the offsets the hot region needs; the probe is discarded at the end of the block.
        if (!probe || !probe->init(charStr(' ', width), 0, 0, 0, 0, pos, FRTL)) {
            error(EPFATAL + ECOUTOFMEMORY);
            return;
        }
        probe->update(frXL, frYL, frXH, frYH, frFramed);
        dx = probe->heDX;
        dy = probe->heDY;
    }
    std::unique_ptr<HotNode> node = allocChecked<HotNode>();
    // The region is anchored at the top-left corner with the probe's offsets and is one row tall.
    if (!node || !node->init(pos, FRTL, dx, dy, width, 1, hotCode)) {
        error(EPFATAL + ECOUTOFMEMORY);
        return;
    }
    frHotSpots.append(std::move(node));
}

uint8_t Frame::getLastHotIndex() const {
    // 255 again means no hot regions.
    return static_cast<uint8_t>(frHotSpots.size() == 0 ? 255 : frHotSpots.size() - 1);
}

// --- Scroll bars --------------------------------------------------------------------------------

ScrollBar* Frame::scrollBar(FrameEdgeType edge) const {
    // frBars holds one slot per edge, indexed from FRTT; any other position gives nullptr.
    if (edge < FRTT || edge > FRRR) return nullptr;
    return frBars[edge - FRTT].get();
}

void Frame::addCustomScrollBar(FrameEdgeType edge, int32_t minUser, int32_t maxUser,
                               uint8_t lowOffset, uint8_t highOffset, uint8_t sliChar,
                               uint8_t barChar, const ColorSet& colors) {
    if (edge < FRTT || edge > FRRR) {
        error(EPNONFATAL + ECWINCOORDSBAD);
        return;
    }
    const bool vertical = edge == FRLL || edge == FRRR;
    int fixedPos = 0;
    // fixedPos is the row (top and bottom) or column (left and right) that the bar lies on.
    switch (edge) {
        case FRTT:
            fixedPos = frYL;
            break;
        case FRBB:
            fixedPos = frYH;
            break;
        case FRLL:
            fixedPos = frXL;
            break;
        default:
            fixedPos = frXH;
            break;
    }
    // With frXL 10, frXH 40 and offsets 1 and 1, the bar runs from 11 to 39.
    const int minPos = (vertical ? frYL : frXL) + lowOffset;
    const int maxPos = (vertical ? frYH : frXH) - highOffset;
    // Also refuse positions a byte cannot hold rather than let them wrap.
    if (maxPos <= minPos + 1 || minPos < 0 || maxPos > 255 || fixedPos > 255) {
        error(EPNONFATAL + ECWINCOORDSBAD);
        return;
    }
    // The decreasing arrow sits at the low end, the increasing one at the high end.
    const uint8_t decChar = vertical ? defArrows[ARROWUP] : defArrows[ARROWLEFT];
    const uint8_t incChar = vertical ? defArrows[ARROWDOWN] : defArrows[ARROWRIGHT];
    std::unique_ptr<ScrollBar>& slot = frBars[edge - FRTT];
    slot.reset();  // a bar replaced keeps its old hot regions in the list
    std::unique_ptr<ScrollBar> bar = allocChecked<ScrollBar>();
    if (!bar || !bar->init(vertical, static_cast<uint8_t>(fixedPos), static_cast<uint8_t>(minPos),
                           static_cast<uint8_t>(maxPos), minUser, maxUser, sliChar, barChar,
                           decChar, incChar, colors)) {
        error(EPFATAL + ECOUTOFMEMORY);
        return;
    }
    slot = std::move(bar);

    struct Region {
        FrameCharType anchor;
        uint8_t code;
        int dx, dy, width, height;
    };
    // Cells between the two arrows: with ends 11 and 39 this gives 27.
    const int len = maxPos - minPos - 1;
    const int low = lowOffset;
    const int high = highOffset;
    Region regions[3];
    switch (edge) {
        case FRTT:
            // The top bar's decreasing arrow is low cells right of the top-left corner, its
            // increasing arrow high cells left of the top-right corner, and the bar area runs
            // between them.
            regions[0] = {FRTL, HSDECH, low, 0, 1, 1};
            regions[1] = {FRTR, HSINCH, -high, 0, 1, 1};
            regions[2] = {FRTT, HSBAR, low + 1, 0, len, 1};
            break;
        case FRBB:
            regions[0] = {FRBL, HSDECH, low, 0, 1, 1};
            regions[1] = {FRBR, HSINCH, -high, 0, 1, 1};
            regions[2] = {FRBB, HSBAR, low + 1, 0, len, 1};
            break;
        case FRLL:
            // Vertical bars use the same layout, measured down from the top corner and up from the
            // bottom corner.
            regions[0] = {FRTL, HSDECV, 0, low, 1, 1};
            regions[1] = {FRBL, HSINCV, 0, -high, 1, 1};
            regions[2] = {FRLL, HSBAR, 0, low + 1, 1, len};
            break;
        default:
            regions[0] = {FRTR, HSDECV, 0, low, 1, 1};
            regions[1] = {FRBR, HSINCV, 0, -high, 1, 1};
            regions[2] = {FRRR, HSBAR, 0, low + 1, 1, len};
            break;
    }
    for (const Region& r : regions) {
        // Stop at the first refused region; an error stored earlier does not count.
        const size_t before = frHotSpots.size();
        addHotRegion(r.anchor, r.code, static_cast<int16_t>(r.dx), static_cast<int16_t>(r.dy),
                     static_cast<uint8_t>(r.width), static_cast<uint8_t>(r.height));
        if (frHotSpots.size() == before) return;
    }
}

void Frame::drawScrollBars() {
    for (FrameEdgeType edge : {FRTT, FRBB, FRLL, FRRR}) {
        ScrollBar* bar = scrollBar(edge);
        if (!bar) continue;
        bar->draw();
        // The slider is drawn only once it has been set up.
        if (bar->sliderInitialized()) bar->drawCurrentSlider();
    }
}

void Frame::drawSlider(FrameEdgeType edge, int32_t value) {
    if (ScrollBar* bar = scrollBar(edge)) bar->drawSlider(value);
}

void Frame::setSliderValue(FrameEdgeType edge, int32_t value) {
    if (ScrollBar* bar = scrollBar(edge)) bar->setUserValue(value);
}

void Frame::clearSlider(FrameEdgeType edge) {
    if (ScrollBar* bar = scrollBar(edge)) bar->clearSlider();
}

void Frame::clearSliders() {
    for (FrameEdgeType edge : {FRTT, FRBB, FRLL, FRRR}) clearSlider(edge);
}

void Frame::changeScrollBar(FrameEdgeType edge, int32_t minUser, int32_t maxUser, bool eraseFirst) {
    if (ScrollBar* bar = scrollBar(edge)) bar->changeUserRange(minUser, maxUser, eraseFirst);
}

// --- Position evaluation ------------------------------------------------------------------------

FramePosType Frame::framePosition(int x, int y, int textXL, int textYL, int textXH,
                                  int textYH) const {
    const int fxl = frXL, fyl = frYL, fxh = frXH, fyh = frYH;
    // The text area is tested first, so it takes precedence; then inside the border, then outside
    // the frame, and what remains lies on the border itself.
    if (textXL <= x && x <= textXH && textYL <= y && y <= textYH) return FRINSIDEACTIVE;
    if (fxl < x && x < fxh && fyl < y && y < fyh) return FRINSIDEFRAME;
    if (x < fxl || x > fxh || y < fyl || y > fyh) return FROUTSIDEFRAME;
    // Corners are checked before the side edges.
    if (x == fxl) return y == fyl ? FRTL : (y == fyh ? FRBL : FRLL);
    if (x == fxh) return y == fyl ? FRTR : (y == fyh ? FRBR : FRRR);
    // Only the top and bottom rows remain, with x strictly between the corners.
    return y == fyl ? FRTT : FRBB;
}

bool Frame::hotRegionAt(uint8_t x, uint8_t y, uint8_t& hotCode) const {
    for (DoubleListNode* n = frHotSpots.first(); n; n = DoubleList::next(n)) {
        // Regions are tried in the order they were added, and the first one containing the point
        // wins.
        if (static_cast<const HotNode*>(n)->within(x, y, frXL, frYL, frXH, frYH, hotCode)) {
            return true;
        }
    }
    return false;
}

int32_t Frame::barValueAt(FramePosType edge, uint8_t x, uint8_t y) const {
    const ScrollBar* bar = scrollBar(edge);
    if (!bar) return 0;
    // Horizontal bars take their value from x, vertical bars from y.
    return bar->userValue(edge == FRTT || edge == FRBB ? x : y);
}

void Frame::evaluatePos(uint8_t x, uint8_t y, int textXL, int textYL, int textXH, int textYH,
                        FramePosType& framePos, uint8_t& hotCode, int32_t& userVal) const {
    userVal = 0;
    hotCode = HSNONE;
    framePos = framePosition(x, y, textXL, textYL, textXH, textYH);
    // A bar value is filled in only for a hit on a bar region; with no hit, hotCode stays HSNONE
    // and the value 0.
    if (hotRegionAt(x, y, hotCode) && hotCode == HSBAR) userVal = barValueAt(framePos, x, y);
}

// Swaps every field, including the stored error, the bars and the three lists.
void Frame::frExchange(Frame& other) noexcept {
    std::swap(frXL, other.frXL);
    std::swap(frYL, other.frYL);
    std::swap(frXH, other.frXH);
    std::swap(frYH, other.frYH);
    std::swap(frMinXL, other.frMinXL);
    std::swap(frMinYL, other.frMinYL);
    std::swap(frMaxXH, other.frMaxXH);
    std::swap(frMaxYH, other.frMaxYH);
    std::swap(frFrameColor, other.frFrameColor);
    std::swap(frFrameMono, other.frFrameMono);
    std::swap(frHeaderColor, other.frHeaderColor);
    std::swap(frHeaderMono, other.frHeaderMono);
    std::swap(frShadowColor, other.frShadowColor);
    std::swap(frShadowMono, other.frShadowMono);
    std::swap(frFramed, other.frFramed);
    std::swap(frChars, other.frChars);
    std::swap(frRes, other.frRes);
    std::swap(frBars, other.frBars);
    frHeaders.swap(other.frHeaders);
    frShadows.swap(other.frShadows);
    frHotSpots.swap(other.frHotSpots);
}

}  // namespace vellor
