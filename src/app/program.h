// The program on a console that is already open: the platform services start in the order the
// modules depend on each other, the driver runs once, the console is restored and what the
// closing screen showed of an error is repeated on standard error.
#pragma once

#include "platform/console.h"

namespace vellor {

// Returns the exit status: 0 after a normal end, non-zero after a fatal error.
int runProgram(Console& console, int argc);

// Puts every piece of state of the program's own modules back to its start-up value (tests).
void resetAppForTests();

}  // namespace vellor
