// The console in a web page (web build only): the page's script draws the cells on a canvas and
// keeps a text copy of them; keys and mouse buttons come back as the same PC key words and mouse
// events as on a terminal. Every wait yields to the browser, so the page stays responsive while
// the program waits for a key or sleeps through a delay.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace vellor {

// A key as the page reports it: a named key (NamedKey's number, or -1 for a character), the
// character's code point, and the modifiers as MODSHIFT | MODALT | MODCTRL.
// Returns the PC key word a terminal would deliver for the same key, 0 when there is none.
uint16_t webKeyWord(int named, char32_t character, int mods);

class WebConsole : public Console {
  public:
    WebConsole();
    void present(const CellWord* cells, int width, int height, int cursorCol, int cursorRow,
                 bool cursorVisible) override;
    InputEvent waitEvent(int timeoutMs) override;
    void sleepMs(int ms) override;
    uint64_t nowMs() override;
    void bell() override;
    bool hasMouse() const override { return true; }
    bool hasColor() const override { return true; }
    void shutdown() override;

  private:
    // Sleeps that end late make up for it in the next ones, up to this much.
    static constexpr double kMaxOverrunMs = 100.0;
    // Zero-time polls in a row before one of them yields anyway: a loop that only polls would
    // otherwise never let the browser deliver the input it is polling for.
    static constexpr int kPollsBeforeYield = 256;
    bool ended_ = false;
    int pollsInARow_ = 0;
    double overrunMs_ = 0;
};

}  // namespace vellor
