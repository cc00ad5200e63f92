// Key words of a US PC keyboard, as the keyboard services deliver them, for scripting tests.
#pragma once

#include <cstdint>

namespace vellor::testing {

// Each word carries the scan code in its high byte and the character in its low byte, so 0x011B is
// scan code 0x01 with character 0x1B.
inline constexpr uint16_t KEY_ESC = 0x011B;
inline constexpr uint16_t KEY_ENTER = 0x1C0D;
inline constexpr uint16_t KEY_TAB = 0x0F09;
// Shift+Tab keeps Tab's scan code 0x0F but brings no character, so its low byte is zero and it
// differs from Tab only there.
inline constexpr uint16_t KEY_SHIFTTAB = 0x0F00;
inline constexpr uint16_t KEY_SPACE = 0x3920;
inline constexpr uint16_t KEY_PLUS = 0x0D2B;
inline constexpr uint16_t KEY_MINUS = 0x0C2D;
// Cursor and editing keys bring no character: the low byte is 0 and only the scan code tells them
// apart.
inline constexpr uint16_t KEY_UP = 0x4800;
inline constexpr uint16_t KEY_DOWN = 0x5000;
inline constexpr uint16_t KEY_LEFT = 0x4B00;
inline constexpr uint16_t KEY_RIGHT = 0x4D00;
inline constexpr uint16_t KEY_PGUP = 0x4900;
inline constexpr uint16_t KEY_PGDN = 0x5100;
inline constexpr uint16_t KEY_HOME = 0x4700;
inline constexpr uint16_t KEY_END = 0x4F00;
inline constexpr uint16_t KEY_INS = 0x5200;
inline constexpr uint16_t KEY_DEL = 0x5300;
// Ctrl with a cursor key gets a scan code of its own, such as 0x73 for Ctrl+Left against 0x4B for
// Left, rather than a changed low byte.
inline constexpr uint16_t KEY_CTRLLEFT = 0x7300;
inline constexpr uint16_t KEY_CTRLRIGHT = 0x7400;
inline constexpr uint16_t KEY_CTRLEND = 0x7500;
inline constexpr uint16_t KEY_CTRLPGDN = 0x7600;
inline constexpr uint16_t KEY_CTRLHOME = 0x7700;
inline constexpr uint16_t KEY_CTRLPGUP = 0x8400;
inline constexpr uint16_t KEY_ALTF1 = 0x6800;
inline constexpr uint16_t KEY_F11 = 0x8500;
inline constexpr uint16_t KEY_F12 = 0x8600;
inline constexpr uint16_t KEY_BUTTON_LEFT = 0xEF00;
inline constexpr uint16_t KEY_BUTTON_RIGHT = 0xEE00;
inline constexpr uint16_t KEY_BUTTON_BOTH = 0xED00;
inline constexpr uint16_t KEY_BUTTON_CENTRE = 0xEC00;
inline constexpr uint16_t KEY_F1 = 0x3B00;
inline constexpr uint16_t KEY_F2 = 0x3C00;
inline constexpr uint16_t KEY_F3 = 0x3D00;
inline constexpr uint16_t KEY_F7 = 0x4100;
inline constexpr uint16_t KEY_F8 = 0x4200;
// Lower-case 'a' (0x61) on scan code 0x1E; the same word appears as a literal 0x1E61 in the io
// tests.
inline constexpr uint16_t KEY_A = 0x1E61;
// Ctrl with a letter keeps the letter's scan code and puts the control character in the low byte:
// 0x0B for K, 0x02 for B.
inline constexpr uint16_t KEY_CTRL_K = 0x250B;
inline constexpr uint16_t KEY_CTRL_B = 0x3002;
inline constexpr uint16_t KEY_CTRL_H = 0x2308;
inline constexpr uint16_t KEY_CTRL_J = 0x240A;

}  // namespace vellor::testing
