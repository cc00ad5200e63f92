// Stopping the program at once from deep inside a run (a failed key re-binding, message or
// sprite window): the terminal is still put back, then the one line goes to standard error and
// the process ends with status 1.
#pragma once

#include <string>

namespace vellor {

[[noreturn]] void stopAtOnce(const std::string& line);

}  // namespace vellor
