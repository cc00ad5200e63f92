/*
 * Brings the console into the program's shape and back again. testSystem gates the run on free
 * memory. getSystemInfo records the start-up mode, attribute, cursor and drive before changeSystem
 * alters font and mode. restoreSystem undoes only what the changed flags say was changed. sure and
 * waitForAction read one key, or a key or button when a mouse is installed.
 */
#include "app/io.h"

#include "app/globals.h"
#include "app/message.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/mouse.h"

namespace vellor {

void testSystem() {
    fatalErrorString.clear();
    if (largestFreeBlock() < MINIMUMFREEMEMORY) {
        fatalErrorString = "Fatal error:  Not enough memory.";
    }
}

void getSystemInfo() {
    reinitCrt();
    modeChanged = false;
    fontChanged = false;
    // Only the low byte of currentMode is kept as the mode to return to.
    originalMode = static_cast<int16_t>(currentMode & 0xFF);
    originalAttributes = textAttr;
    getCursorState(originalCursorPosition, originalCursorType);
    originalDrive = defaultDrive();
    currentDrive = originalDrive;
}

void changeSystem() {
    if (font8x8Selected()) {
        fontChanged = true;
        selectFont8x8(false);
    }
    // The 40-column modes are widened to their 80-column forms; any other mode is left as it is,
    // and modeChanged stays false.
    const int mode = currentMode & 0xFF;
    if (mode == BW40) {
        textMode(BW80);
        modeChanged = true;
    } else if (mode == CO40) {
        textMode(CO80);
        modeChanged = true;
    }
    reinitCrt();
}

void initProgram() {
    // Sound effects stay off whatever the command line holds; it is read for nothing else.
    soundOn = true;
    if (paramCount() > 0) soundOn = false;
    soundOn = false;
    if (mouseInstalled) enableEventHandling();
    window(1, 1, 80, 25);
    textColor(7);
    textBackground(0);
    clrScr();
    normalCursor();
    promptType = 1;
    // The prompt is the drive letter followed by '>', so drive C gives "C>". The cursor state
    // after writing it becomes the working cursor.
    promptString = std::string(1, currentDrive) + ">";
    writeText(promptString);
    getCursorState(workingCursorPosition, workingCursorType);
    hiddenCursor();
}

void restoreSystem() {
    if (modeChanged) textMode(originalMode);
    if (fontChanged) selectFont8x8(true);
    // The attribute found at start-up comes back whole, background included.
    textAttr = originalAttributes;
    reinitCrt();
    restoreCursorState(originalCursorPosition, originalCursorType);
    clrScr();
    selectDrive(originalDrive);
}

namespace {
uint16_t readAnswer() {
    return mouseInstalled ? readKeyOrButton() : readKeyWord();
}
}  // namespace

bool sure(uint16_t x, uint16_t y, const std::string& msg) {
    clearMessage();
    tm[1] = msg;
    displayMessage(x, y, "");
    const uint16_t key = readAnswer();
    // Any other key or button counts as no, and the message is removed either way before the
    // answer is returned.
    const bool yes = key == YESLOWER || key == YESUPPER || key == LEFTMOUSEBUTTON;
    messageDone();
    return yes;
}

void waitForAction() {
    (void)readAnswer();
}

}  // namespace vellor
