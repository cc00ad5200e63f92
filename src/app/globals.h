// What the program's own modules share: key words, the console state saved at start-up, the
// fatal-error text and the sound and prompt settings. Everything starts zeroed.
#pragma once

#include <cstdint>
#include <string>

namespace vellor {

// Key words as the keyboard reports them. Keys with no character, such as F1 to F10, the arrows
// and Page Up/Down, have a zero low byte.
inline constexpr uint16_t F1 = 0x3B00;
inline constexpr uint16_t F2 = 0x3C00;
inline constexpr uint16_t F3 = 0x3D00;
inline constexpr uint16_t F4 = 0x3E00;
inline constexpr uint16_t F5 = 0x3F00;
inline constexpr uint16_t F6 = 0x4000;
inline constexpr uint16_t F7 = 0x4100;
inline constexpr uint16_t F8 = 0x4200;
inline constexpr uint16_t F9 = 0x4300;
inline constexpr uint16_t F10 = 0x4400;
inline constexpr uint16_t UPARROW = 0x4800;
inline constexpr uint16_t DOWNARROW = 0x5000;
inline constexpr uint16_t LEFTARROW = 0x4B00;
inline constexpr uint16_t RIGHTARROW = 0x4D00;
inline constexpr uint16_t CTRL_LEFTARROW = 0x7300;
inline constexpr uint16_t CTRL_RIGHTARROW = 0x7400;
inline constexpr uint16_t PAGEUP = 0x4900;
inline constexpr uint16_t PAGEDOWN = 0x5100;
// ENTER, ESCAPE, TAB and the Y/N letters carry their character in the low byte: 0x0D, 0x1B, 0x09,
// 'Y', 'y', 'N', 'n'.
inline constexpr uint16_t ENTER = 0x1C0D;
inline constexpr uint16_t ESCAPE = 0x011B;
inline constexpr uint16_t TAB = 0x0F09;
// Upper and lower case each have a word of their own, so a check that accepts either letter must
// test both.
inline constexpr uint16_t YESUPPER = 0x1559;
inline constexpr uint16_t YESLOWER = 0x1579;
inline constexpr uint16_t NOUPPER = 0x314E;
inline constexpr uint16_t NOLOWER = 0x316E;
// Mouse buttons use the same word format, so they can be bound to commands like keys; help_unit
// binds RIGHTMOUSEBUTTON to the previous-topic command.
inline constexpr uint16_t LEFTMOUSEBUTTON = 0xEF00;
inline constexpr uint16_t RIGHTMOUSEBUTTON = 0xEE00;

// The console state saved at start-up, kept apart from the working cursor values below.
extern int16_t originalMode;
extern char originalDrive;
extern char currentDrive;
extern bool modeChanged;
extern bool fontChanged;
extern uint8_t originalAttributes;
extern uint16_t originalCursorPosition;
extern uint16_t originalCursorType;
extern uint16_t workingCursorPosition;
extern uint16_t workingCursorType;
// Empty while no fatal error has been recorded.
extern std::string fatalErrorString;
extern bool soundOn;
extern uint16_t promptType;
extern std::string promptString;

// Restores every variable above to its starting value.
void resetGlobalsForTests();

}  // namespace vellor
