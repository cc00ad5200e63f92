// Mouse services: an optional mouse on the text screen, buttons as pseudo key words.
#pragma once

#include <cstdint>

namespace vellor {

struct InputEvent;

inline constexpr uint16_t MOUSELFT = 0xEF00;
inline constexpr uint16_t MOUSERT = 0xEE00;
inline constexpr uint16_t MOUSEBOTH = 0xED00;
inline constexpr uint16_t MOUSECTR = 0xEC00;
inline constexpr uint16_t MOUSELFTCTR = 0xEB00;
inline constexpr uint16_t MOUSERTCTR = 0xEA00;
inline constexpr uint16_t MOUSETHREE = 0xE900;

// Button bits as the backends report them.
inline constexpr uint8_t LEFTBUTTON = 1;
inline constexpr uint8_t RIGHTBUTTON = 2;
inline constexpr uint8_t CENTERBUTTON = 4;

extern bool mouseInstalled;
extern uint8_t mouseButtons;
extern uint8_t mouseXLo, mouseYLo, mouseXHi, mouseYHi;
extern bool mouseCursorOn;
extern uint8_t mouseKeyWordX, mouseKeyWordY;
extern bool waitForButtonRelease;

// Detects the mouse through the console backend; sets mouseInstalled and the full-screen window.
void initMouse();
void showMouse();
void hideMouse();
void hideMousePrim(bool& wasOn);
void showMousePrim(bool on);
void mouseGotoXY(int x, int y);
void mouseWindow(int x1, int y1, int x2, int y2);
void fullMouseWindow();
void mouseWhereXY(uint8_t& x, uint8_t& y, uint8_t& buttons);
void mouseWhereXYAbs(uint8_t& x, uint8_t& y, uint8_t& buttons);
void enableEventHandling();
bool mousePressed();
uint16_t mouseKeyWord();
bool keyOrButtonPressed();
uint16_t readKeyOrButton();

void resetMouseForTests();

// For the console layer: a press or release from the backend (position absolute, 1-based).
void recordMouseEvent(const InputEvent& event);

}  // namespace vellor
