// Headless tests start from the state the program starts in: no console, the globals of the
// platform, frame and window layers at their start values, and no memory limits.
#pragma once

#include <optional>

#include "frame/frame_types.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/errorcodes.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "window/window_globals.h"

namespace vellor {

inline void resetWindowLayersForTests() {
    setConsole(nullptr);
    resetCrtForTests();
    resetMouseForTests();
    resetDosForTests();
    resetFrameGlobalsForTests();
    resetWindowGlobalsForTests();
    setMemoryBudget(std::nullopt);
    setAllocationsAllowed(std::nullopt);
    initStatus = 0;
}

}  // namespace vellor
