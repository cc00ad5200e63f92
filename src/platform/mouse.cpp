#include "platform/mouse.h"

#include <bit>
#include <deque>

#include "platform/console.h"
#include "platform/crt.h"

namespace vellor {

bool mouseInstalled = false;
uint8_t mouseButtons = 0;
uint8_t mouseXLo = 0, mouseYLo = 0, mouseXHi = 80, mouseYHi = 25;
bool mouseCursorOn = false;
uint8_t mouseKeyWordX = 0, mouseKeyWordY = 0;
bool waitForButtonRelease = true;

namespace {

struct ButtonEvent {
    bool press = false;
    uint8_t buttons = 0;  // held after the event
    int col = 1;          // absolute
    int row = 1;
};

constexpr size_t kMaxPending = 32;

bool eventHandling = false;
uint8_t held = 0;
int pointerCol = 1;  // absolute position of the pointer
int pointerRow = 1;
std::deque<ButtonEvent> pending;

int clampTo(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

void keepPointerInWindow() {
    pointerCol = clampTo(pointerCol, mouseXLo + 1, mouseXHi);
    pointerRow = clampTo(pointerRow, mouseYLo + 1, mouseYHi);
}

void setWindow(int x1, int y1, int x2, int y2) {
    mouseXLo = static_cast<uint8_t>(x1 - 1);
    mouseYLo = static_cast<uint8_t>(y1 - 1);
    mouseXHi = static_cast<uint8_t>(x2);
    mouseYHi = static_cast<uint8_t>(y2);
    keepPointerInWindow();
}

bool pressPending() {
    for (const ButtonEvent& e : pending)
        if (e.press) return true;
    return false;
}

uint16_t buttonsToKeyWord(uint8_t buttons) {
    switch (buttons & (LEFTBUTTON | RIGHTBUTTON | CENTERBUTTON)) {
        case RIGHTBUTTON:
            return MOUSERT;
        case LEFTBUTTON | RIGHTBUTTON:
            return MOUSEBOTH;
        case CENTERBUTTON:
            return MOUSECTR;
        case LEFTBUTTON | CENTERBUTTON:
            return MOUSELFTCTR;
        case RIGHTBUTTON | CENTERBUTTON:
            return MOUSERTCTR;
        case LEFTBUTTON | RIGHTBUTTON | CENTERBUTTON:
            return MOUSETHREE;
        default:
            return MOUSELFT;
    }
}

// Next recorded button event, waiting for one; false when no console can deliver any.
bool nextButtonEvent(ButtonEvent& e) {
    while (pending.empty()) {
        if (!console()) return false;
        pumpEvents(-1);
    }
    e = pending.front();
    pending.pop_front();
    return true;
}

}  // namespace

void recordMouseEvent(const InputEvent& event) {
    if (!mouseInstalled) return;
    // The pointer cannot leave the mouse window, so neither can a click.
    ButtonEvent e;
    e.press = event.kind == InputEvent::MousePress;
    e.buttons = event.buttons;
    e.col = clampTo(event.col, mouseXLo + 1, mouseXHi);
    e.row = clampTo(event.row, mouseYLo + 1, mouseYHi);
    pointerCol = e.col;
    pointerRow = e.row;
    held = e.buttons;
    if (pending.size() == kMaxPending) pending.pop_front();
    pending.push_back(e);
}

void initMouse() {
    mouseInstalled = console() != nullptr && console()->hasMouse();
    mouseButtons = mouseInstalled ? 3 : 0;
    setWindow(1, 1, screenWidth, screenHeight);
    mouseCursorOn = false;
    eventHandling = false;
    held = 0;
    pending.clear();
}

void showMouse() {
    if (mouseInstalled) mouseCursorOn = true;
}

void hideMouse() {
    if (mouseInstalled) mouseCursorOn = false;
}

void hideMousePrim(bool& wasOn) {
    wasOn = mouseCursorOn;
    hideMouse();
}

void showMousePrim(bool on) {
    if (on) {
        showMouse();
    } else {
        hideMouse();
    }
}

void mouseGotoXY(int x, int y) {
    if (!mouseInstalled) return;
    int col = mouseXLo + x;
    int row = mouseYLo + y;
    if (x < 1 || y < 1 || col > mouseXHi || row > mouseYHi) return;
    pointerCol = col;
    pointerRow = row;
}

void mouseWindow(int x1, int y1, int x2, int y2) {
    if (!mouseInstalled) return;
    if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > screenWidth || y2 > screenHeight) return;
    setWindow(x1, y1, x2, y2);
}

void fullMouseWindow() {
    mouseWindow(1, 1, screenWidth, screenHeight);
}

void mouseWhereXY(uint8_t& x, uint8_t& y, uint8_t& buttons) {
    if (!mouseInstalled) {
        x = y = buttons = 0;
        return;
    }
    x = static_cast<uint8_t>(pointerCol - mouseXLo);
    y = static_cast<uint8_t>(pointerRow - mouseYLo);
    buttons = held;
}

void mouseWhereXYAbs(uint8_t& x, uint8_t& y, uint8_t& buttons) {
    if (!mouseInstalled) {
        x = y = buttons = 0;
        return;
    }
    x = static_cast<uint8_t>(pointerCol);
    y = static_cast<uint8_t>(pointerRow);
    buttons = held;
}

void enableEventHandling() {
    if (mouseInstalled) eventHandling = true;
}

bool mousePressed() {
    if (!mouseInstalled || !eventHandling) return false;
    if (!pressPending() && console()) pumpEvents(0);
    return pressPending();
}

uint16_t mouseKeyWord() {
    if (!mouseInstalled) return 0;
    ButtonEvent press;
    do {
        if (!nextButtonEvent(press)) return 0;
    } while (!press.press);
    uint8_t best = press.buttons;
    if (waitForButtonRelease) {
        // Until every button is up, keep the combination with the most buttons seen.
        uint8_t now = press.buttons;
        while (now != 0) {
            if (!pending.empty()) {
                const ButtonEvent e = pending.front();
                pending.pop_front();
                now = e.buttons;
                if (std::popcount(now) > std::popcount(best)) best = now;
                // The click is judged where the pointer is when the button comes up, even
                // when later events have already moved it on.
                if (now == 0) {
                    pointerCol = e.col;
                    pointerRow = e.row;
                }
                continue;
            }
            if (keyPressed() || !console()) {
                // A terminal can lose a release (a button let go outside its window); a key
                // shows the user has moved on. The buttons count as released where they went
                // down, and the key stays for whoever reads next.
                held = 0;
                pointerCol = press.col;
                pointerRow = press.row;
                break;
            }
            // Looking for a key may have brought the release in.
            if (pending.empty()) pumpEvents(-1);
        }
    }
    mouseKeyWordX = static_cast<uint8_t>(press.col - mouseXLo);
    mouseKeyWordY = static_cast<uint8_t>(press.row - mouseYLo);
    return buttonsToKeyWord(best);
}

bool keyOrButtonPressed() {
    return keyPressed() || mousePressed();
}

uint16_t readKeyOrButton() {
    for (;;) {
        // What is already in; the wait below takes in whatever comes, so asking the console
        // first would only cost a look at an empty terminal each time.
        if (keyBuffered()) return readKeyWord();
        if (mouseInstalled && pressPending()) return mouseKeyWord();
        if (!console()) return readKeyWord();
        pumpEvents(-1);
    }
}

void resetMouseForTests() {
    mouseInstalled = false;
    mouseButtons = 0;
    mouseXLo = mouseYLo = 0;
    mouseXHi = 80;
    mouseYHi = 25;
    mouseCursorOn = false;
    mouseKeyWordX = mouseKeyWordY = 0;
    waitForButtonRelease = true;
    eventHandling = false;
    held = 0;
    pointerCol = pointerRow = 1;
    pending.clear();
}

}  // namespace vellor
