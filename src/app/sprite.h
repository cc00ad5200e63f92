// The sprite: a 3 x 2 double-lined box that glides across the screen one cell per step to
// where the user should look. It is not a window: it writes straight to the screen and keeps
// the six cells it covers.
#pragma once

#include <cstdint>
#include <string>

#include "window/stack_window.h"

namespace vellor {

inline constexpr uint16_t SOMINX = 1;
inline constexpr uint16_t SOMAXX = 78;
inline constexpr uint16_t SOMINY = 1;
inline constexpr uint16_t SOMAXY = 24;

void fixX(uint16_t& x);
void fixY(uint16_t& y);

class SpriteObject {
  public:
    uint16_t soX = 1;
    uint16_t soY = 1;
    std::string soStr1;
    std::string soStr2;
    std::string soAtt1;
    std::string soAtt2;
    bool soDisplayed = false;
    StackWindow soWindow;

    void init();
    void draw();
    void erase();
    void move(uint16_t x, uint16_t y);
    // Steps taken by the last move (tests and benchmarks).
    int lastMoveSteps() const { return lastSteps_; }

  private:
    void moveStep(int sx, int sy);
    void saveCells();
    void writeGlyph();
    int lastSteps_ = 0;
};

extern SpriteObject theSprite;

// Takes the sprite's window down and starts the sprite afresh, hidden (tests).
void resetSpriteForTests();

}  // namespace vellor
