#include "platform/web_console.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/cp437.h"
#include "platform/keymap.h"
#include "platform/mouse.h"
#include "platform/terminal_style.h"

// The page's side lives in web/vellor-page.js (Module.vellorPage); these are the calls into it.
// vellor_web_wait and vellor_web_sleep return to the browser until input arrives or the time is
// up, so they are listed among the asynchronous imports of the build.

// clang-format off
EM_JS(void, vellor_web_setup, (const uint32_t* glyphs, const uint32_t* palette), {
    Module.vellorPage.setup(HEAPU32.slice(glyphs >> 2, (glyphs >> 2) + 256),
                            HEAPU32.slice(palette >> 2, (palette >> 2) + 16));
});
EM_JS(void, vellor_web_present, (const uint16_t* cells, int width, int height, int cursorCol,
                                 int cursorRow, int cursorShown, int scanLines, int cellLines,
                                 int pointerShown), {
    Module.vellorPage.present(HEAPU16.subarray(cells >> 1, (cells >> 1) + width * height),
                              width, height, cursorCol, cursorRow, cursorShown, scanLines,
                              cellLines, pointerShown);
});
EM_JS(int, vellor_web_take, (int* out), {
    var e = Module.vellorPage.takeEvent();
    if (!e) return 0;
    for (var i = 0; i < 5; ++i) HEAP32[(out >> 2) + i] = e[i] | 0;
    return 1;
});
EM_JS(void, vellor_web_wait, (int timeoutMs, int pointerShown), {
    return Asyncify.handleSleep(function(wakeUp) {
        Module.vellorPage.waitForInput(timeoutMs, pointerShown, wakeUp);
    });
});
EM_JS(void, vellor_web_sleep, (double ms), {
    return Asyncify.handleSleep(function(wakeUp) { Module.vellorPage.sleep(ms, wakeUp); });
});
EM_JS(void, vellor_web_key, (int word), { Module.vellorPage.keyDelivered(word); });
EM_JS(void, vellor_web_slept, (int asked, double ms), { Module.vellorPage.slept(asked, ms); });
EM_JS(void, vellor_web_bell, (), { Module.vellorPage.bell(); });
EM_JS(void, vellor_web_end, (), { Module.vellorPage.ended(); });
// clang-format on

namespace vellor {

namespace {

// The scan lines of the cell the cursor shape is given in: 14 on a monochrome adapter, 8 else.
int cellScanLines() {
    return (currentMode & 0xFF) == MONO ? 14 : 8;
}

}  // namespace

uint16_t webKeyWord(int named, char32_t character, int mods) {
    if (named >= 0) {
        if (named > static_cast<int>(NamedKey::F12)) return 0;
        return namedKeyWord(static_cast<NamedKey>(named), mods);
    }
    if (character == 0) return 0;
    // A character key with its modifiers is what a terminal reporting every key sends as
    // "CSI code ; modifiers u": decode it the same way, so both builds agree on every word.
    std::string seq = "\x1b[" + std::to_string(static_cast<uint32_t>(character));
    if (mods != 0) seq += ";" + std::to_string(mods + 1);
    seq += "u";
    DecodedSequence d = decodeEscapeSequence(seq);
    return d.kind == DecodedSequence::Key ? d.key : 0;
}

WebConsole::WebConsole() {
    std::array<uint32_t, 256> glyphs{};
    for (int c = 0; c < 256; ++c) glyphs[c] = static_cast<uint32_t>(cp437ToUnicode(c));
    std::array<uint32_t, 16> palette{};
    for (int c = 0; c < 16; ++c) palette[c] = vgaRgb(c);
    vellor_web_setup(glyphs.data(), palette.data());
}

void WebConsole::present(const CellWord* cells, int width, int height, int cursorCol, int cursorRow,
                         bool cursorVisible) {
    if (ended_) return;
    uint16_t xy = 0;
    uint16_t scanLines = 0;
    getCursorState(xy, scanLines);
    vellor_web_present(cells, width, height, cursorCol, cursorRow, cursorVisible ? 1 : 0, scanLines,
                       cellScanLines(), mouseCursorOn ? 1 : 0);
}

InputEvent WebConsole::waitEvent(int timeoutMs) {
    if (ended_) return {};
    const double start = emscripten_get_now();
    for (;;) {
        int e[5] = {0, 0, 0, 0, 0};
        while (vellor_web_take(e)) {
            InputEvent ev;
            switch (e[0]) {
                case 1:
                    ev.key = webKeyWord(e[1], static_cast<char32_t>(e[2]), e[3]);
                    if (ev.key == 0) continue;  // keys without a word are ignored
                    ev.kind = InputEvent::Key;
                    vellor_web_key(ev.key);
                    break;
                case 2:
                case 3:
                    ev.kind = e[0] == 2 ? InputEvent::MousePress : InputEvent::MouseRelease;
                    ev.col = e[1];
                    ev.row = e[2];
                    ev.buttons =
                        static_cast<uint8_t>(e[3] & (LEFTBUTTON | RIGHTBUTTON | CENTERBUTTON));
                    break;
                default:
                    continue;
            }
            pollsInARow_ = 0;
            return ev;
        }
        if (timeoutMs == 0) {
            if (++pollsInARow_ < kPollsBeforeYield) return {};
            pollsInARow_ = 0;
            vellor_web_wait(0, mouseCursorOn ? 1 : 0);
            continue;
        }
        int wait = -1;
        if (timeoutMs > 0) {
            double left = static_cast<double>(timeoutMs) - (emscripten_get_now() - start);
            if (left <= 0) return {};
            wait = static_cast<int>(std::ceil(left));
        }
        pollsInARow_ = 0;
        vellor_web_wait(wait, mouseCursorOn ? 1 : 0);
    }
}

// A browser's timer wakes late by a few milliseconds, more when the machine is busy; over the
// sprite's forty short steps that would add up. What one sleep overran is taken off the next,
// so that a glide or an explosion lasts as long as designed, as on a terminal.
void WebConsole::sleepMs(int ms) {
    if (ms <= 0 || ended_) return;
    const double start = emscripten_get_now();
    vellor_web_sleep(std::max(0.0, static_cast<double>(ms) - overrunMs_));
    const double slept = emscripten_get_now() - start;
    overrunMs_ = std::clamp(overrunMs_ + slept - ms, 0.0, kMaxOverrunMs);
    vellor_web_slept(ms, slept);
}

uint64_t WebConsole::nowMs() {
    return static_cast<uint64_t>(emscripten_get_now());
}

void WebConsole::bell() {
    if (!ended_) vellor_web_bell();
}

void WebConsole::shutdown() {
    if (ended_) return;
    ended_ = true;
    vellor_web_end();
}

}  // namespace vellor
