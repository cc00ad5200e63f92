// Exploding open and close effects.
#include "window/explode.h"

#include "platform/crt.h"

namespace vellor {

namespace {
// HALFUNIT is half a cell in units (100). It rounds spans to the nearest cell and moves the right
// and bottom edges to the nearest cell.
constexpr int32_t HALFUNIT = EXPLODEUNITS / 2;
// The tone falls by TONESTEP for each stage: stage 0 gives 1320 and stage 10 gives 970. Opening
// counts stages down, so its tone rises; closing counts up, so its tone falls.
constexpr int BASETONE = 1320;
constexpr int TONESTEP = 35;
}  // namespace

// Both procs are installed together. rwDraw and rwErase call them only while output reaches the
// physical screen.
void RawWindow::enableExplosions(uint16_t stageDelay) {
    wStageDelay = stageDelay;
    wOpenProc = explodeOpenProc;
    wCloseProc = explodeCloseProc;
}

// initCustom calls this, so every window starts with do-nothing procs rather than null pointers,
// and with no stage delay.
void RawWindow::enableNormalOpen() {
    wStageDelay = 0;
    wOpenProc = emptyOpenCloseProc;
    wCloseProc = emptyOpenCloseProc;
}

// The larger half-span moves one full cell (200 units) per stage, and the smaller one is scaled so
// that both reach the centre at the same stage. Example: frame 1..21 by 1..7 gives hx=2000 and
// hy=600, so stages=10, dx=200 and dy=60; at stage 10 both axes meet at column 11, row 4.
ExplodeSteps explodeSteps(int fxl, int fyl, int fxh, int fyh) {
    const int32_t hx = (fxh - fxl) * HALFUNIT;
    const int32_t hy = (fyh - fyl) * HALFUNIT;
    const bool horizontalLarger = hx >= hy;
    int32_t large = horizontalLarger ? hx : hy;
    int32_t small = horizontalLarger ? hy : hx;
    ExplodeSteps steps;
    // A frame of a single cell has nothing to grow: no stages (and no division by zero).
    if (large <= 0) return steps;
    // Rounds to the nearest whole cell: 2000 gives 10 stages, 2100 gives 11, and a one-cell span
    // (100) gives 1.
    steps.stages = (large + HALFUNIT) / EXPLODEUNITS;
    // A smaller half-span under one cell is replaced by 200/(stages+1) before scaling. For
    // example, with 10 stages it becomes 18, and then 18*200/2000 = 1.
    if (small < EXPLODEUNITS) small = EXPLODEUNITS / (steps.stages + 1);
    // The product is computed in 64 bits so that small*200 cannot overflow before the division.
    small = static_cast<int32_t>(static_cast<int64_t>(small) * EXPLODEUNITS / large);
    large = EXPLODEUNITS;
    steps.dx = horizontalLarger ? large : small;
    steps.dy = horizontalLarger ? small : large;
    return steps;
}

// Each edge moves inward by stage*step. Left and top truncate, while right and bottom add half a
// unit first so they round to the nearest cell.
ExplodeRect explodeStageRect(int fxl, int fyl, int fxh, int fyh, const ExplodeSteps& steps,
                             int stage) {
    const int32_t ox = steps.dx * stage;
    const int32_t oy = steps.dy * stage;
    ExplodeRect r;
    r.left = (fxl * EXPLODEUNITS + ox) / EXPLODEUNITS;
    r.top = (fyl * EXPLODEUNITS + oy) / EXPLODEUNITS;
    r.right = (fxh * EXPLODEUNITS - ox + HALFUNIT) / EXPLODEUNITS;
    r.bottom = (fyh * EXPLODEUNITS - oy + HALFUNIT) / EXPLODEUNITS;
    return r;
}

uint16_t explodeTone(int stage) {
    return static_cast<uint16_t>(BASETONE - TONESTEP * stage);
}

// Above 10 stages the stage drops by two while it is over 1. From 2 or 1 it still lands on 0, so
// the full frame is always the last rectangle drawn.
int explodeNextOpenStage(int stage, int stages) {
    if (stages > 10 && stage > 1) --stage;
    return stage - 1;
}

// Above 10 stages the stage rises by two only while it is below stages-2. As a result, stages-1
// (the innermost rectangle) is still drawn before the loop ends.
int explodeNextCloseStage(int stage, int stages) {
    if (stages > 10 && stage < stages - 2) ++stage;
    return stage + 1;
}

namespace {

// The frame copy that is drawn at each stage: the window's border characters and colours,
// nothing else.
void setRect(Frame& f, const ExplodeRect& r) {
    f.frXL = static_cast<uint16_t>(r.left);
    f.frYL = static_cast<uint16_t>(r.top);
    f.frXH = static_cast<uint16_t>(r.right);
    f.frYH = static_cast<uint16_t>(r.bottom);
}

// Narrows to 8 bits with no clamping, unlike the clamping lambda in evaluatePos.
uint8_t b8(int v) {
    return static_cast<uint8_t>(v);
}

}  // namespace

// rwDraw runs this after the covers are saved and before the contents and the real frame are
// drawn. It animates from the innermost stage out to stage 0, drawing the interior and then the
// border each time.
void explodeOpenProc(RawWindow& w) {
    // The border is drawn through a copy, so wFrame's coordinates never change; the copy is
    // released by copy.done() after the loop.
    Frame copy;
    copy.frInitFrom(w.wFrame);
    const int fxl = w.wFrame.frXL, fyl = w.wFrame.frYL, fxh = w.wFrame.frXH, fyh = w.wFrame.frYH;
    const ExplodeSteps steps = explodeSteps(fxl, fyl, fxh, fyh);
    const uint8_t attr = w.textAreaAttr();
    const bool withSound = (w.wFlags & WSOUNDEFFECTS) != 0;
    // Saved text is shown only when WSAVECONTENTS is set and contents are stored; otherwise the
    // interior is filled with the background character.
    const bool useContents = (w.wFlags & WSAVECONTENTS) != 0 && w.wContents.haveContents();

    for (int stage = steps.stages - 1; stage >= 0;
         stage = explodeNextOpenStage(stage, steps.stages)) {
        const ExplodeRect r = explodeStageRect(fxl, fyl, fxh, fyh, steps, stage);
        // The interior is copied only when the rectangle has at least one cell inside its border
        // on both axes.
        if (useContents && r.right - r.left > 1 && r.bottom - r.top > 1) {
            w.wContents.copyPartToScreen(b8(r.left + 1), b8(r.top + 1), b8(r.right - 1),
                                         b8(r.bottom - 1));
        } else {
            MouseHider hider;
            for (int row = r.top; row <= r.bottom; ++row) {
                fastFill(r.right - r.left + 1, w.wBackChar, row, r.left, attr);
            }
        }
        setRect(copy, r);
        copy.drawBorder();
        if (withSound) sound(explodeTone(stage));
        delay(w.wStageDelay);
    }
    // One noSound after the loop ends the tone that the last stage started.
    if (withSound) noSound();
    copy.done();
}

void explodeCloseProc(RawWindow& w) {
    // The strips are restored from wCovers, so without a covers buffer the close effect is skipped
    // and only the normal restore runs.
    if ((w.wFlags & WNOCOVERSBUFFER) != 0) return;
    Frame copy;
    copy.frInitFrom(w.wFrame);
    const int fxl = w.wFrame.frXL, fyl = w.wFrame.frYL, fxh = w.wFrame.frXH, fyh = w.wFrame.frYH;
    const ExplodeSteps steps = explodeSteps(fxl, fyl, fxh, fyh);
    const bool withSound = (w.wFlags & WSOUNDEFFECTS) != 0;
    // A frame of one row has no top or bottom strips, and a frame of one column has no side
    // strips.
    const bool vertical = fyl != fyh;
    const bool horizontal = fxl != fxh;
    // The starting rectangle is the full frame, the same as stage 0.
    ExplodeRect prev{fxl, fyl, fxh, fyh};

    for (int stage = 1; stage < steps.stages; stage = explodeNextCloseStage(stage, steps.stages)) {
        const ExplodeRect r = explodeStageRect(fxl, fyl, fxh, fyh, steps, stage);
        // Uncover the strips between the previous rectangle and the new one.
        if (vertical) {
            // Each step puts back what lay under the band between the old and new rectangles. This
            // includes the new border rows, which drawBorder then draws over.
            w.wCovers.copyPartToScreen(b8(prev.left), b8(prev.top), b8(prev.right), b8(r.top));
            w.wCovers.copyPartToScreen(b8(prev.left), b8(r.bottom), b8(prev.right),
                                       b8(prev.bottom));
        }
        if (horizontal) {
            w.wCovers.copyPartToScreen(b8(prev.left), b8(r.top), b8(r.left), b8(r.bottom));
            w.wCovers.copyPartToScreen(b8(r.right), b8(r.top), b8(prev.right), b8(r.bottom));
        }
        setRect(copy, r);
        copy.drawBorder();
        prev = r;
        if (withSound) sound(explodeTone(stage));
        delay(w.wStageDelay);
    }
    if (withSound) noSound();
    copy.done();
}

// Does nothing; it keeps wOpenProc and wCloseProc callable without null checks in the normal case.
void emptyOpenCloseProc(RawWindow&) {}

}  // namespace vellor
