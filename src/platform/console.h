// The one interface between screen memory and the outside world. The real program uses
// TerminalConsole (ncursesw); tests use HeadlessConsole with scripted input and a virtual clock.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/crt.h"

namespace vellor {

struct InputEvent {
    enum Kind : uint8_t { None, Key, MousePress, MouseRelease, Resize };
    Kind kind = None;
    uint16_t key = 0;  // PC key word, for Key
    int col = 0;       // 1-based screen cell, for mouse events
    int row = 0;
    uint8_t buttons = 0;  // LEFTBUTTON | RIGHTBUTTON | CENTERBUTTON held after the event
};

class Console {
  public:
    virtual ~Console() = default;
    // Shows the physical screen and the cursor (col, row 1-based; visible = shape not hidden).
    virtual void present(const CellWord* cells, int width, int height, int cursorCol, int cursorRow,
                         bool cursorVisible) = 0;
    // Next input event; waits at most timeoutMs (negative: no limit). Returns kind None on timeout.
    virtual InputEvent waitEvent(int timeoutMs) = 0;
    virtual void sleepMs(int ms) = 0;
    virtual uint64_t nowMs() = 0;
    virtual void bell() = 0;
    virtual bool hasMouse() const = 0;
    virtual bool hasColor() const = 0;
    // Restores the terminal (idempotent); the program may still print to stderr afterwards.
    virtual void shutdown() {}
};

// The backend in use; the platform services talk to it. Not owned by the platform.
void setConsole(Console* console);
Console* console();

// Presents the physical screen if anything changed since the last presentation.
void presentScreen();
// Presents the screen, then takes one event from the backend into the keyboard buffer or the
// mouse record (a resize presents anew); waits at most timeoutMs for it. Returns true when an
// event arrived. Events the program has not asked for yet wait in the backend.
bool pumpEvents(int timeoutMs);

}  // namespace vellor
