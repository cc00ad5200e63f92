/*
 * Runs the whole program on a second stack in this same thread, and measures each keystroke by
 * switching between that stack and the caller's. The contexts, the program's stack, the console
 * and the end flag are file-scope globals shared by both sides. The YieldingConsole switches back
 * to the benchmark whenever the program would wait for input without a limit. The program's ending
 * switches back as well, through the context's link. start must run first. Each later key or click
 * pushes one event, switches to the program, and reads the counters again once the program has
 * come back to its next wait.
 */
#include "headless_run.h"

#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "app/help_unit.h"
#include "app/motor.h"
#include "command/key_tables.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/headless_console.h"
#include "platform/mouse.h"
#include "write_counter.h"

namespace vellor::bench {

namespace {

ucontext_t benchContext;
ucontext_t programContext;
std::vector<char> programStack;
bool programEnded = false;

// Hands control back to the benchmark whenever the program blocks for input it does not have.
class YieldingConsole : public HeadlessConsole {
  public:
    YieldingConsole() : HeadlessConsole(true, true) {}
    InputEvent waitEvent(int timeoutMs) override {
        // A negative timeout is a wait with no limit. The benchmark only resumes here after it has
        // pushed an event, so the base call that follows finds that event. Timed waits never
        // switch; they go straight to the base console.
        if (timeoutMs < 0 && pendingEvents() == 0) swapcontext(&programContext, &benchContext);
        return HeadlessConsole::waitEvent(timeoutMs);
    }
};

// Never reset once made, so besides serving as the console it also marks that a run has started.
std::unique_ptr<YieldingConsole> headless;

void programMain() {
    setCommandLine(1);
    reinitCrt();
    initMouse();
    initCommandTables();
    // An exception must not leave this stack: a program stuck polling ends the run instead.
    try {
        // When the program quits, runMotor returns and programMain ends. The link set in start
        // then resumes the benchmark at its last swapcontext.
        runMotor();
    } catch (const HeadlessInputExhausted& e) {
        std::fprintf(stderr, "bench: %s\n", e.what());
    }
    // Set before returning, so the benchmark sees the end as soon as it is resumed.
    programEnded = true;
}

uint64_t nowNs(clockid_t clock) {
    struct timespec ts {};
    clock_gettime(clock, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

// What the screen services were asked to draw plus what the help window wrote itself;
// KeyCost::cellsRequested is the difference of this sum.
uint64_t allCellsRequested() {
    return screenCellsWritten() + static_cast<uint64_t>(helpWindow.cellsWritten());
}

// A copy of the whole text screen, width times height cell words. For example, an 80 by 25 screen
// gives 2000 cells.
std::vector<CellWord> screenNow() {
    const size_t cells = static_cast<size_t>(screenWidth) * static_cast<size_t>(screenHeight);
    return std::vector<CellWord>(videoSegment, videoSegment + cells);
}

}  // namespace

HeadlessRun::HeadlessRun() = default;

HeadlessRun::~HeadlessRun() {
    // Only a started program that is still running is walked through quit, so that it can return
    // from its own stack.
    if (headless && !programEnded) quit();
}

bool HeadlessRun::start(const std::string& helpFileDir) {
    // The cells table reports the screen's stores, which are counted only when asked.
    countScreenCellsStored(true);
    if (headless) return false;  // one run per process
    if (chdir(helpFileDir.c_str()) != 0) return false;
    headless = std::make_unique<YieldingConsole>();
    setConsole(headless.get());
    // The stack is 8 << 20 bytes, which is 8 MiB, filled with zeros.
    programStack.assign(8u << 20, 0);
    // makecontext needs a context filled in by getcontext first.
    getcontext(&programContext);
    programContext.uc_stack.ss_sp = programStack.data();
    programContext.uc_stack.ss_size = programStack.size();
    programContext.uc_link = &benchContext;
    makecontext(&programContext, programMain, 0);

    // Both contexts run on this thread, so the thread CPU clock read around the switch counts only
    // the program's start-up. startDelaysMs_ reads the console's virtual clock, which only the
    // designed delays advance.
    const uint64_t cpu0 = nowNs(CLOCK_THREAD_CPUTIME_ID);
    const uint64_t wall0 = nowNs(CLOCK_MONOTONIC);
    swapcontext(&benchContext, &programContext);
    startCpuNs_ = nowNs(CLOCK_THREAD_CPUTIME_ID) - cpu0;
    startWallNs_ = nowNs(CLOCK_MONOTONIC) - wall0;
    startDelaysMs_ = headless->nowMs();
    return !programEnded;
}

bool HeadlessRun::key(uint16_t keyWord, KeyCost* cost) {
    return input([keyWord] { headless->pushKey(keyWord); }, cost);
}

bool HeadlessRun::click(int col, int row, KeyCost* cost) {
    return input([col, row] { headless->pushClick(col, row); }, cost);
}

// The counters are read before push, and the event is pushed before the switch. The program then
// resumes inside waitEvent and takes that event at once. It runs until its next unlimited wait
// with nothing pending, or until it ends.
bool HeadlessRun::input(const std::function<void()>& push, KeyCost* cost) {
    if (!headless || programEnded) return false;
    const std::vector<CellWord> before = screenNow();
    const uint64_t written0 = screenCellsStored();
    const uint64_t requested0 = allCellsRequested();
    const uint64_t presented0 = headless->cellsPresented();
    const int presentations0 = headless->presentations();
    const uint64_t text0 = helpWindow.cellsWritten();
    // One slot per screen service, matching KeyCost::serviceCells.
    uint64_t service0[8];
    for (size_t i = 0; i < 8; ++i) service0[i] = cellsWrittenBy(static_cast<ScreenService>(i));
    push();
    const uint64_t cpu0 = nowNs(CLOCK_THREAD_CPUTIME_ID);
    swapcontext(&benchContext, &programContext);
    const uint64_t cpu1 = nowNs(CLOCK_THREAD_CPUTIME_ID);
    if (cost) {
        cost->cpuNs = cpu1 - cpu0;
        const std::vector<CellWord> after = screenNow();
        cost->cellsChanged = 0;
        // Compared cell by cell, bounded by the shorter copy.
        for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
            if (after[i] != before[i]) ++cost->cellsChanged;
        }
        cost->cellsWritten = screenCellsStored() - written0;
        cost->cellsRequested = allCellsRequested() - requested0;
        cost->cellsPresented = headless->cellsPresented() - presented0;
        cost->presentations = headless->presentations() - presentations0;
        cost->helpTextCells = helpWindow.cellsWritten() - text0;
        for (size_t i = 0; i < 8; ++i) {
            cost->serviceCells[i] = cellsWrittenBy(static_cast<ScreenService>(i)) - service0[i];
        }
    }
    return !programEnded;
}

std::string HeadlessRun::screenRow(int row) const {
    return headless ? headless->shownRow(row) : std::string();
}

bool HeadlessRun::ended() const {
    return programEnded;
}

// Stops at the first key after which the program has ended; the keys left are not sent.
void HeadlessRun::quit() {
    // F10, then yes, then any key for the closing notice.
    const uint16_t keys[] = {0x4400, 0x1579, 0x3920, 0x3920, 0x3920};
    for (uint16_t k : keys) {
        if (!key(k)) break;
    }
}

}  // namespace vellor::bench
