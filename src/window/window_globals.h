// Window option bits and the globals every window shares: the current window, the defaults
// given to new windows.
#pragma once

#include <cstdint>

#include "platform/crt.h"

namespace vellor {

class RawWindow;

// Option and state bits of a window's wFlags.
inline constexpr uint32_t WBORDERED = 0x00000001;
inline constexpr uint32_t WCLEAR = 0x00000002;
inline constexpr uint32_t WSAVECONTENTS = 0x00000004;
inline constexpr uint32_t WUSERCONTENTS = 0x00000008;
inline constexpr uint32_t WOUTOFHEAP = 0x00000008;
inline constexpr uint32_t WSOUNDEFFECTS = 0x00000010;
inline constexpr uint32_t WALTFRAME = 0x00000020;
inline constexpr uint32_t WSETMOUSE = 0x00000040;
inline constexpr uint32_t WFULLMOUSEWINDOW = 0x00000080;
inline constexpr uint32_t WRESIZEABLE = 0x00000100;
inline constexpr uint32_t WALLMOUSEEVENTS = 0x00000200;
inline constexpr uint32_t WSTORECONTENTS = 0x00000400;
inline constexpr uint32_t WNOCOVERSBUFFER = 0x00000800;
inline constexpr uint32_t WCOVERSONDEMAND = 0x00001000;
inline constexpr uint32_t WHASCHILDREN = 0x10000000;
inline constexpr uint32_t WISCHILD = 0x20000000;
inline constexpr uint32_t WZOOMED = 0x40000000;
inline constexpr uint32_t WACTIVE = 0x80000000;

// Bits that wOptionsOn may set without further work.
inline constexpr uint32_t TOGWINDOWOPTIONS = 0x000007F8;

// A window error code that no operation raises but callers may compare against.
inline constexpr uint16_t WNOTCURRENT = 18102;

// The window that owns screen output, the Crt window and the cursor; nullptr when none.
extern RawWindow* currentWindow;
// Cursor type and background character given to new windows.
extern CursorType defCursor;
extern char defBackChar;

// Puts the globals of the window subsystem (these and the window stack) back to their start
// values (tests).
void resetWindowGlobalsForTests();

}  // namespace vellor
