#include "platform/console.h"

#include <algorithm>
#include <vector>

#include "platform/mouse.h"

namespace vellor {

namespace {
Console* current = nullptr;
std::vector<CellWord> lastShown;
int lastCol = 0;
int lastRow = 0;
bool lastVisible = false;
bool mustPresent = true;
}  // namespace

void setConsole(Console* c) {
    current = c;
    mustPresent = true;
}

Console* console() {
    return current;
}

void presentScreen() {
    if (!current || !videoSegment) return;
    size_t cells = static_cast<size_t>(screenWidth) * static_cast<size_t>(screenHeight);
    int col = 0;
    int row = 0;
    bool visible = false;
    crtCursorForDisplay(col, row, visible);
    bool same = !mustPresent && lastShown.size() == cells &&
                std::equal(lastShown.begin(), lastShown.end(), videoSegment) && col == lastCol &&
                row == lastRow && visible == lastVisible;
    if (same) {
        // The terminal shows this screen already, however it came about.
        dropScreenMoves();
        return;
    }
    current->present(videoSegment, screenWidth, screenHeight, col, row, visible);
    lastShown.assign(videoSegment, videoSegment + cells);
    lastCol = col;
    lastRow = row;
    lastVisible = visible;
    mustPresent = false;
}

// One event per call: the keyboard buffer holds 15 words, and whatever the program has not
// asked for yet is better left waiting in the backend than dropped.
bool pumpEvents(int timeoutMs) {
    if (!current) return false;
    presentScreen();
    InputEvent ev = current->waitEvent(timeoutMs);
    switch (ev.kind) {
        case InputEvent::None:
            return false;
        case InputEvent::Key:
            crtEnqueueKey(ev.key);
            break;
        case InputEvent::MousePress:
        case InputEvent::MouseRelease:
            recordMouseEvent(ev);
            break;
        case InputEvent::Resize:
            mustPresent = true;
            presentScreen();
            break;
    }
    return true;
}

}  // namespace vellor
