// The console on a real terminal, through ncursesw: presents the 80x25 cell screen centred in
// the terminal (only the cells that changed), turns terminal input into PC key words and mouse
// button events, and puts the terminal back on every way out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.h"

namespace vellor {

// Opens the controlling terminal. Fails with a one-line reason (no program name) when standard
// input or output is not a terminal, TERM is unknown or the terminal cannot position the cursor.
// While the console lives, fatal and termination signals restore the terminal before the
// process ends, and so does exit().
bool openTerminalConsole(std::unique_ptr<Console>& out, std::string& error);

}  // namespace vellor
