/*
 * Builds a pop-up around the lines in tm. displayMessage sizes the window from the last non-empty
 * line and the longest line, and places it. It then glides the sprite to its middle and draws a
 * frame with shadows, an optional title and two disabled arrow headers, whose indices it keeps in
 * the globals. messageDone must follow to erase the window and release it.
 */
#include "app/message.h"

#include <memory>

#include "app/sprite.h"
#include "app/stop.h"
#include "frame/frame_types.h"
#include "platform/colorset.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"
#include "platform/strings.h"

namespace vellor {

std::array<std::string, MESSAGELINES + 1> tm;
StackWindow messageWindow;
uint8_t backHeaderIndex = 0;
uint8_t backHotHeaderIndex = 0;
uint8_t forwardHeaderIndex = 0;
uint8_t forwardHotHeaderIndex = 0;

void clearMessage() {
    for (auto& line : tm) line.clear();
}

void displayMessage(uint16_t x, uint16_t y, const std::string& title) {
    // lines ends as the index of the last non-empty line, not a count of the non-empty ones, so
    // blank lines in between still take rows. If every line is empty it stays 1.
    int lines = 1;
    for (int i = 1; i <= MESSAGELINES; ++i) {
        if (!tm[i].empty()) lines = i;
    }
    int width = 0;
    for (int i = 1; i <= MESSAGELINES; ++i) {
        if (static_cast<int>(tm[i].size()) > width) width = static_cast<int>(tm[i].size());
    }
    int px = x;
    int py = y;
    if (px == 0) {
        // Automatic placement centres the text. Four lines of at most 30 characters give px = 40 -
        // 15 = 25 and py = 12 - 2 = 10, which the step below lifts to row 9.
        px = 40 - width / 2;
        if (px == 0) px = 1;
        if (py == 1) px += 20;
        py = 12 - lines / 2;
        if (py == 0) py = 1;
    }
    if (py > 2) --py;

    theSprite.move(static_cast<uint16_t>(px + width / 2), static_cast<uint16_t>(py + lines / 2));

    // A negative column (a line far too long) is off the screen like any other bad rectangle.
    if (!messageWindow.initCustom(px, py, px + width + 1, py + lines + 1, standardColorSet,
                                  WBORDERED | WCLEAR | WSAVECONTENTS)) {
        stopAtOnce("Message window failed  " + longToStr(initStatus));
    }
    messageWindow.enableExplosions(1);
    Frame& f = messageWindow.wFrame;
    f.addCustomShadow(0xB0, FRBB, 2, 1, static_cast<uint8_t>((width + 2) + 2), 1, 0x07, 0x07);
    f.addCustomShadow(0xB0, FRRR, 1, 1, 2, static_cast<uint8_t>((lines + 2) + 2), 0x07, 0x07);
    if (!title.empty()) f.addHeader(" " + title + " ", HETC);

    f.addHeader(std::string(" \x1B "), HEBL);
    backHeaderIndex = f.getLastHeaderIndex();
    if (mouseInstalled) {
        f.addHotHeader(HEBL, 12, 3);
        backHotHeaderIndex = f.getLastHotIndex();
    }
    // Both arrow headers start disabled; their header indices, and hot indices when a mouse is
    // present, are kept in the globals above.
    f.disableHeader(backHeaderIndex, true);

    f.addHeader(std::string(" \x1A "), HEBR);
    forwardHeaderIndex = f.getLastHeaderIndex();
    if (mouseInstalled) {
        f.addHotHeader(HEBR, 13, 3);
        forwardHotHeaderIndex = f.getLastHotIndex();
    }
    f.disableHeader(forwardHeaderIndex, true);

    messageWindow.draw();
    // Each text line starts one row and one column inside the frame: line i goes to row i + 1,
    // column 2.
    for (int i = 1; i <= lines; ++i) messageWindow.wFastText(tm[i], i + 1, 2);
    hiddenCursor();
}

void messageDone() {
    messageWindow.erase();
    messageWindow.done();
}

void resetMessageForTests() {
    messageWindow.done();
    std::destroy_at(&messageWindow);
    std::construct_at(&messageWindow);
    clearMessage();
    backHeaderIndex = backHotHeaderIndex = forwardHeaderIndex = forwardHotHeaderIndex = 0;
}

}  // namespace vellor
