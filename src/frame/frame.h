// The decorated rectangle around a window: border characters and colours, plus the headers,
// shadows, hot regions and scroll bars that hang on it (all owned by the frame).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/frame_types.h"
#include "frame/header.h"
#include "frame/hot_region.h"
#include "frame/scroll_bar.h"
#include "frame/shadow.h"
#include "platform/colorset.h"
#include "platform/doublelist.h"
#include "platform/root.h"

namespace vellor {

// Coordinates and clip limits; never built on its own.
class AbstractFrame : public Root {
  public:
    uint16_t frXL = 0, frYL = 0;  // outer rectangle; the border lies on it
    uint16_t frXH = 0, frYH = 0;
    uint16_t frMinXL = 0, frMinYL = 0, frMaxXH = 0, frMaxYH = 0;  // shadows stay inside these

    // Stores the rectangle; clip limits 1, 1, 0xFFFF, 0xFFFF.
    bool init(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom);
    virtual void setFrameAttr(uint8_t color, uint8_t mono) = 0;
    virtual void error(uint16_t code) = 0;
    virtual uint16_t getLastError() = 0;
    virtual uint16_t peekLastError() = 0;
    virtual void draw() = 0;
    void setClipLimits(uint16_t minX, uint16_t minY, uint16_t maxX, uint16_t maxY);
};

class Frame : public AbstractFrame {
  public:
    uint8_t frFrameColor = 0, frFrameMono = 0;
    uint8_t frHeaderColor = 0, frHeaderMono = 0;
    uint8_t frShadowColor = 0, frShadowMono = 0;
    bool frFramed = false;  // some border character is drawn
    FrameArray frChars{};
    uint16_t frRes = 0;
    DoubleList frHeaders;                                // HeaderNode, in order added
    std::array<std::unique_ptr<ScrollBar>, 4> frBars{};  // indexed by edge - FRTT
    DoubleList frShadows;                                // ShadowNode, in order added
    DoubleList frHotSpots;                               // HotNode, in order added

    Frame() = default;
    ~Frame() override;

    // Rectangle (not checked), characters and the six frame colours of the set; clip limits
    // become the whole screen of the current mode.
    bool init(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, const FrameArray& chars,
              const ColorSet& colors);
    // Copy of the source's rectangle, clip limits, colours and characters; no collections.
    bool frInitFrom(const Frame& source);
    // Exchanges everything two frames hold: rectangle, clip limits, colours, characters, error
    // and every collection (a window with two modes keeps one complete frame per mode).
    void frExchange(Frame& other) noexcept;
    // Empties the collections and the error, so that done() is always safe.
    void frZeroOut();
    // Frees headers, shadows (without erasing them), hot regions and scroll bars.
    void done() override;

    void setFrameType(const FrameArray& chars);
    void setFrameAttr(uint8_t color, uint8_t mono) override;  // mono 0xFF: mapped from colour
    void frGetColors(ColorSet& colors) const;  // writes back the six frame colour fields
    bool isFramed() const;
    // The rectangle inside the border: each side moves in when its edge character is drawn.
    void withinFrameCoords(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom) const;
    void drawBorder();
    virtual void updateFrame();  // border, headers, scroll bars
    void draw() override;        // updateFrame, then shadows last
    void error(uint16_t code) override;
    uint16_t getLastError() override;   // returns frRes and clears it
    uint16_t peekLastError() override;  // returns frRes

    // --- Headers ---
    void addHeader(const std::string& text, HeaderPosType pos);
    void addHeaderColor(const std::string& text, HeaderPosType pos, uint8_t color, uint8_t mono);
    // Takes a ready node (not re-placed); null records error 8.
    void addAnyHeader(std::unique_ptr<HeaderNode> node);
    HeaderNode* frFindHeader(uint8_t index) const;  // null when there is no such header
    uint8_t getLastHeaderIndex() const;             // count - 1, 255 when none
    // New text for a header; redrawFrame tells whether the whole frame must be redrawn to
    // remove remains of the old text (left alone on failure). Draws nothing.
    void changeHeaderString(uint8_t index, const std::string& text, bool& redrawFrame);
    void frChangeHeaderString(HeaderNode* node, const std::string& text, bool& redrawFrame);
    void drawHeader(uint8_t index);
    void disableHeader(uint8_t index, bool on);  // takes effect at the next drawing
    void drawHeaders();

    // --- Shadows ---
    void addCustomShadow(uint8_t shadeChar, FrameEdgeType edge, int16_t dx, int16_t dy,
                         uint8_t width, uint8_t height, uint8_t color, uint8_t mono);
    void drawShadows();   // head to tail
    void eraseShadows();  // tail to head

    // --- Hot regions ---
    void addHotRegion(FrameCharType anchor, uint8_t hotCode, int16_t dx, int16_t dy, uint8_t width,
                      uint8_t height);
    // One-row region exactly where addHeader would place a header of that code and width.
    void addHotHeader(HeaderPosType pos, uint8_t hotCode, uint8_t width);
    uint8_t getLastHotIndex() const;  // count - 1, 255 when none

    // --- Scroll bars (operations on an edge without a bar do nothing) ---
    // Bar on an edge with arrows `lowOffset`/`highOffset` cells in from the ends, plus its three
    // hot regions; 18100 when the edge is too short for two arrows and one bar cell.
    void addCustomScrollBar(FrameEdgeType edge, int32_t minUser, int32_t maxUser, uint8_t lowOffset,
                            uint8_t highOffset, uint8_t sliChar, uint8_t barChar,
                            const ColorSet& colors);
    void drawScrollBars();
    void drawSlider(FrameEdgeType edge, int32_t value);
    void setSliderValue(FrameEdgeType edge, int32_t value);
    void clearSlider(FrameEdgeType edge);
    void clearSliders();
    void changeScrollBar(FrameEdgeType edge, int32_t minUser, int32_t maxUser, bool eraseFirst);
    ScrollBar* scrollBar(FrameEdgeType edge) const;  // null when the edge has none

    // --- Position evaluation for the window ---
    // Where (x, y) lies against this frame and the window's text area textXL..textYH:
    // FRINSIDEACTIVE, FRINSIDEFRAME, FROUTSIDEFRAME or the border position it is on.
    FramePosType framePosition(int x, int y, int textXL, int textYL, int textXH, int textYH) const;
    // First hot region (in order added) holding the point; false, hotCode untouched, if none.
    bool hotRegionAt(uint8_t x, uint8_t y, uint8_t& hotCode) const;
    // Value of the bar on `edge` at the point (x along a horizontal bar, y along a vertical
    // one); 0 for a corner, a non-edge position or an edge without a bar.
    int32_t barValueAt(FramePosType edge, uint8_t x, uint8_t y) const;
    // The whole evaluation: position, hot code (HSNONE if none) and, on a bar, its value (else 0).
    void evaluatePos(uint8_t x, uint8_t y, int textXL, int textYL, int textXH, int textYH,
                     FramePosType& framePos, uint8_t& hotCode, int32_t& userVal) const;
};

}  // namespace vellor
