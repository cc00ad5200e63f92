/*
 * Defines the shared state declared in globals.h, each item zero, false or empty.
 * resetGlobalsForTests puts every one of them back to those values, so each test starts as the
 * program does.
 */
#include "app/globals.h"

namespace vellor {

int16_t originalMode = 0;
char originalDrive = 0;
char currentDrive = 0;
bool modeChanged = false;
bool fontChanged = false;
uint8_t originalAttributes = 0;
uint16_t originalCursorPosition = 0;
uint16_t originalCursorType = 0;
uint16_t workingCursorPosition = 0;
uint16_t workingCursorType = 0;
// help_unit sets it when the window fails to start or the start topic cannot be shown; showHelp
// writes it only while it is still empty.
std::string fatalErrorString;
bool soundOn = false;
uint16_t promptType = 0;
std::string promptString;

void resetGlobalsForTests() {
    originalMode = 0;
    originalDrive = currentDrive = 0;
    modeChanged = fontChanged = false;
    originalAttributes = 0;
    originalCursorPosition = originalCursorType = 0;
    workingCursorPosition = workingCursorType = 0;
    fatalErrorString.clear();
    soundOn = false;
    promptType = 0;
    promptString.clear();
}

}  // namespace vellor
