// A raw window: a framed rectangular text area that saves what it covers, shows itself over the
// screen, and goes away leaving screen and console state exactly as they were. Every window of
// the program is a StackWindow or one of its descendants; this class holds what they share.
#pragma once

#include <cstdint>
#include <string>

#include "frame/frame.h"
#include "frame/frame_types.h"
#include "frame/screen_rect.h"
#include "platform/colorset.h"
#include "platform/crt.h"
#include "window/abstract_window.h"
#include "window/window_globals.h"

namespace vellor {

// Open and close effects (see explode.h); each gets the window being shown or removed.
using OpenCloseProc = void (*)(RawWindow& w);

class RawWindow : public AbstractWindow {
  public:
    uint8_t wTextColor = 0;  // text area attribute, colour and monochrome
    uint8_t wTextMono = 0;
    uint32_t wFlags = 0;  // W... options and the WACTIVE state bit
    char wBackChar = ' ';
    uint16_t wRes = 0;  // the window's own pending error
    CursorType wCursor = CUNORMAL;
    uint8_t wCursorX = 0;  // absolute cursor position kept while not current
    uint8_t wCursorY = 0;
    uint16_t wStageDelay = 0;  // ms per stage of the exploding effects
    // Results of the last position evaluation.
    FramePosType wFramePos = FROUTSIDEFRAME;
    uint8_t wHotCode = HSNONE;
    int32_t wUserVal = 0;
    uint32_t wUserData = 0;  // free for the owner
    // Console state found at the first draw, put back when the window is erased as the last one.
    uint8_t wTextAttr = 0;
    uint16_t wWindMin = 0;
    uint16_t wWindMax = 0;
    uint16_t wInitCursor = 0;
    uint16_t wInitXY = 0;
    // Mouse position (relative to the mouse window) and visibility kept while not current.
    uint8_t wMouseCurX = 0;
    uint8_t wMouseCurY = 0;
    bool wMouseCurOn = false;
    // Mouse window, position and visibility found at the first draw.
    uint8_t wMouseXL = 0;
    uint8_t wMouseYL = 0;
    uint8_t wMouseXH = 0;
    uint8_t wMouseYH = 0;
    uint8_t wMInitX = 0;
    uint8_t wMInitY = 0;
    bool wMCurOn = false;
    uint8_t wScrWidth = 0;  // screen size at construction
    uint8_t wScrHeight = 0;
    Frame wFrame;          // main frame
    Frame aFrame;          // alternate frame, shown while covered with WALTFRAME
    ScreenRect wContents;  // the text area; buffered only with WSAVECONTENTS
    ScreenRect wCovers;    // the frame rectangle: what the window covers
    OpenCloseProc wOpenProc = nullptr;
    OpenCloseProc wCloseProc = nullptr;
    RawWindow* wSaveCurrent = nullptr;  // the window that was current at the first draw
    Frame* wFramePtr = nullptr;         // the frame the window is drawn with (wFrame)

    RawWindow() = default;
    ~RawWindow() override;

    // x1..y2 are the text area. False with initStatus 8100 (off the screen), 8 (no memory) or
    // the failing frame's status; everything built is released then.
    bool initCustom(int x1, int y1, int x2, int y2, const ColorSet& colors, uint32_t options);
    // Erases an active window, then frees frames and rectangles. Safe to call twice.
    void done() override;

    // Options and frame.
    void wOptionsOn(uint32_t options);
    void adjustFrameCoords(int fx1, int fy1, int fx2, int fy2);
    void rwSetBordered(bool on);
    void enableExplosions(uint16_t stageDelay);  // explode.cpp
    void enableNormalOpen();                     // explode.cpp

    // Showing and removing.
    void rwDraw();
    void rwErase();
    void rwSaveWindowState();
    void rwSetWindowState();
    void rwSaveContents();
    void rwClear();
    void rwClearContents();
    CursorType rwClassifyCursorType();

    // Errors: wRes, then the frames, then the rectangles.
    void error(uint16_t code) override;
    uint16_t getLastError() override;
    uint16_t peekLastError() override;
    uint16_t rawError();

    // State.
    bool isActive() override;
    bool isCurrent() override;
    Frame* mainFramePtr() override;
    Frame* altFramePtr() override;
    Frame* activeFramePtr() override;
    void updateContents() override {}
    void markCurrent() override;
    void markNotCurrent() override {}

    // Position evaluation against the frame on the screen and its hot regions.
    void evaluatePos(int x, int y);
    void evaluateMousePos();
    int32_t posResults(FramePosType& framePos, uint8_t& hotCode) const;

    // Added by raw windows; stack windows define them so that they work on covered windows too.
    virtual void saveContents() = 0;
    virtual void changeAllScrollBars(int32_t horizMin, int32_t horizMax, int32_t vertMin,
                                     int32_t vertMax) = 0;
    virtual void drawAllSliders(int32_t horizValue, int32_t vertValue) = 0;
    virtual void scrollHoriz(int cols) = 0;
    virtual void scrollVert(int rows) = 0;

    // Output, cursor and scrolling (window_output.cpp). Coordinates relative to the text area.
    void setTextAttr(uint8_t color, uint8_t mono) override;
    void setBackChar(char ch) override;
    void wGotoXY(int x, int y) override;
    void wWhereXYAbs(int& x, int& y);
    void wWhereXY(int& x, int& y) override;
    void setCursor(CursorType ct);
    // Writes s at row, col keeping the attributes on the screen; cut at the right edge.
    void wFastText(const std::string& s, int row, int col);
    // Scrolls columns wXL..xh of every text row sideways (cols > 0: left).
    void rwScrollHorizPart(int cols, int xh);
    // Scrolls the whole text area (rows > 0: up).
    void rwScrollVert(int rows);
    void drawSlider(FrameEdgeType edge, int32_t value);
    int32_t tweakSlider(FrameEdgeType edge, uint8_t pos, int32_t value, int32_t delta);
    void changeScrollBar(FrameEdgeType edge, int32_t minValue, int32_t maxValue);
    bool rwValidMainHeader(uint8_t index) const;
    void changeHeader(uint8_t index, const std::string& s);

    // Attribute of the text area for the display in use.
    uint8_t textAreaAttr() const;

  protected:
    // Builds covers buffer, both frames and the contents rectangle; 0 or an error code.
    uint16_t rwFrameSetup(int fx1, int fy1, int fx2, int fy2, const FrameArray& mainChars,
                          const FrameArray& altChars, const ColorSet& mainColors,
                          const ColorSet& altColors);
    // Frees frames and rectangles.
    void rwDone();

  private:
    void applyMouseState();
    void fillRect(int left, int top, int right, int bottom);
};

// True while output goes to the physical screen (not redirected to a virtual screen).
bool outputToScreen();

}  // namespace vellor
