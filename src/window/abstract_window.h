// The root of every window: a text area on the screen and the operations all windows offer.
#pragma once

#include <cstdint>

#include "platform/root.h"

namespace vellor {

class Frame;

class AbstractWindow : public Root {
  public:
    // Text area, absolute and 1-based, corners inclusive.
    uint16_t wXL = 0;
    uint16_t wXH = 0;
    uint16_t wYL = 0;
    uint16_t wYH = 0;

    AbstractWindow() = default;

    // Stores the text area; cannot fail.
    bool init(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
    void done() override {}

    uint16_t width() const { return static_cast<uint16_t>(wXH - wXL + 1); }
    uint16_t height() const { return static_cast<uint16_t>(wYH - wYL + 1); }

    // Reads errors until none is left.
    virtual void clearErrors();
    virtual void draw() = 0;
    virtual void clear() = 0;
    virtual void erase() = 0;
    virtual void select() = 0;
    // Runs the window's own work; plain windows have none.
    virtual void process() {}
    virtual void error(uint16_t code) = 0;
    virtual uint16_t getLastError() = 0;
    virtual uint16_t peekLastError() = 0;
    virtual void setTextAttr(uint8_t color, uint8_t mono) = 0;
    virtual void setBackChar(char ch) = 0;
    virtual void wGotoXY(int x, int y) = 0;
    virtual void wWhereXY(int& x, int& y) = 0;
    virtual bool isActive() = 0;
    virtual bool isCurrent() = 0;
    virtual Frame* mainFramePtr() = 0;
    virtual Frame* altFramePtr() = 0;
    virtual Frame* activeFramePtr() = 0;
    virtual void updateContents() = 0;
    virtual void markCurrent() = 0;
    virtual void markNotCurrent() = 0;
};

}  // namespace vellor
