/*
 * Defines the shared window globals with their start values; resetWindowGlobalsForTests restores
 * them and empties the window stack.
 */
#include "window/window_globals.h"

#include "window/window_stack.h"

namespace vellor {

RawWindow* currentWindow = nullptr;
CursorType defCursor = CUNORMAL;
char defBackChar = ' ';

void resetWindowGlobalsForTests() {
    currentWindow = nullptr;
    defCursor = CUNORMAL;
    defBackChar = ' ';
    wStack.resetForTests();
}

}  // namespace vellor
