// Window demonstration on a real terminal: three overlapping framed windows with headers,
// shadows and scroll bars open with the exploding effect, one over the other, and close again.
// Each step waits for a key, so that a script can look at the screen in between:
//   1. the background;  2. the three windows;  3. the background again, exactly as in step 1.
// Exit code 0 when the screen after closing equals the screen before opening, 1 otherwise.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/colorset.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/mouse.h"
#include "platform/terminal_console.h"
#include "window/stack_window.h"

namespace {

using namespace vellor;

ColorSet demoColors(uint8_t text, uint8_t frame) {
    ColorSet c;
    c.textColor = text;
    c.textMono = LTGRAYONBLACK;
    c.frameColor = frame;
    c.frameMono = LTGRAYONBLACK;
    c.headerColor = BLACKONCYAN;
    c.headerMono = BLACKONLTGRAY;
    c.shadowColor = DKGRAYONBLACK;
    c.shadowMono = WHITEONBLACK;
    c.scrollBarColor = frame;
    c.scrollBarMono = LTGRAYONBLACK;
    c.sliderColor = CYANONBLACK;
    c.sliderMono = LTGRAYONBLACK;
    c.hotSpotColor = BLACKONCYAN;
    c.hotSpotMono = BLACKONLTGRAY;
    return c;
}

void paintBackground() {
    const std::string words = "vellor window demonstration ";
    for (int row = 1; row <= screenHeight; ++row) {
        std::string line;
        for (int col = 0; col < screenWidth; ++col) {
            line += words[static_cast<size_t>(row * 3 + col) % words.size()];
        }
        fastWrite(line, row, 1, static_cast<uint8_t>(row % 2 == 0 ? LTGRAYONBLACK : CYANONBLACK));
    }
    fastWrite(" Press a key to open three windows ", 25, 23, BLACKONLTGRAY);
    gotoXYAbs(1, 24);
}

// One demo window: bordered, cleared, keeping its contents, with a centred title, a key hint on
// the bottom border, a shadow below and right, and a vertical scroll bar on the right.
bool buildWindow(StackWindow& w, int x1, int y1, int x2, int y2, const std::string& title,
                 const ColorSet& colors) {
    if (!w.initCustom(x1, y1, x2, y2, colors, WBORDERED | WCLEAR | WSAVECONTENTS)) return false;
    Frame& f = w.wFrame;
    f.addHeader(" " + title + " ", HETC);
    f.addHeader(" Any key ", HEBR);
    f.addCustomShadow(176, FRBB, 2, 1, static_cast<uint8_t>(f.frXH - f.frXL + 1), 1,
                      colors.shadowColor, colors.shadowMono);
    f.addCustomShadow(176, FRRR, 1, 1, 2, static_cast<uint8_t>(f.frYH - f.frYL + 1),
                      colors.shadowColor, colors.shadowMono);
    f.addCustomScrollBar(FRRR, 0, 100, 1, 1, ' ', 219, colors);
    w.enableExplosions(12);
    return w.getLastError() == 0;
}

}  // namespace

int main() {
    std::unique_ptr<Console> con;
    std::string why;
    if (!openTerminalConsole(con, why)) {
        std::fprintf(stderr, "window_demo: %s\n", why.c_str());
        return 1;
    }
    setConsole(con.get());
    initMouse();

    paintBackground();
    const std::vector<CellWord> before(videoSegment, videoSegment + screenWidth * screenHeight);
    readKeyWord();

    StackWindow w1, w2, w3;
    bool built =
        buildWindow(w1, 4, 3, 40, 14, "First window", demoColors(YELLOWONBLUE, CYANONBLUE)) &&
        buildWindow(w2, 24, 8, 62, 19, "Second window",
                    demoColors(WHITEONMAGENTA, LTMAGENTAONMAGENTA)) &&
        buildWindow(w3, 40, 12, 74, 22, "Third window", demoColors(BLACKONCYAN, WHITEONCYAN));
    if (!built) {
        con->shutdown();
        std::fprintf(stderr, "window_demo: a window could not be built (%u)\n", initStatus);
        return 1;
    }
    int value = 10;
    for (StackWindow* w : {&w1, &w2, &w3}) {
        w->draw();
        w->wFastText("Window number " + std::to_string(w->wNumber), 1, 2);
        w->wFastText("It saved the screen under its frame", 3, 2);
        w->wFastText("and puts it back when it closes.", 4, 2);
        w->drawAllSliders(0, value);
        value += 40;
    }
    // Text written into the bottom window while the others cover it.
    w1.wFastText("Written while covered: this line", 6, 2);
    w3.wFastText("Press a key to close them", 6, 2);
    readKeyWord();

    w3.erase();
    w2.erase();
    w1.erase();
    presentScreen();
    const std::vector<CellWord> after(videoSegment, videoSegment + screenWidth * screenHeight);
    readKeyWord();

    w1.done();
    w2.done();
    w3.done();
    con->shutdown();
    setConsole(nullptr);
    if (after != before) {
        std::fprintf(stderr, "window_demo: the screen differs after closing\n");
        return 1;
    }
    return 0;
}
