// The signals of a process that owns the terminal. Every signal whose default action ends the
// process first puts the terminal back (the caller's restore, which must be safe in a signal
// handler) and then ends the process by that same signal; a stop (SIGTSTP) puts it back,
// stops, and on continuing asks for a full redraw; a change of size is noted. Signals that
// were ignored when the program started stay ignored.
#pragma once

#include <vector>

namespace vellor {

// The signals whose default action ends the process (the real-time ones included).
std::vector<int> terminatingSignals();

// Installs the handlers. restore runs inside a signal handler before the process ends;
// suspend before it stops.
void installTerminalSignals(void (*restore)(), void (*suspend)());
// Gives every signal installTerminalSignals took its default action back.
void removeTerminalSignals();

// Whether the process continued after a stop, or the terminal changed its size, since the
// last call; each call clears its own flag.
bool takeResumed();
bool takeResized();

}  // namespace vellor
