/*
 * Runs an exercise in a modal window. runPracticeWindow opens the framed window, then reads keys
 * in a loop, passes each to the dos::Practice model and redraws everything through PracticeView.
 * The loop ends on F2, F10 or a click on a leaving header. The text area is split from top to
 * bottom into task lines (at most PRACTICETASKROWS), one status line drawn across the frame, and
 * the simulated screen. practiceScreenRows tells the model how much height is left for that
 * screen. The status text persists between keys and changes only on F5 or when a key completes
 * tasks.
 */
#include "app/practice_window.h"

#include <algorithm>
#include <memory>

#include "app/globals.h"
#include "app/stop.h"
#include "command/command_processor.h"
#include "frame/frame_types.h"
#include "platform/colorset.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"
#include "platform/strings.h"

namespace vellor {

StackWindow practiceWindow;

namespace {

// With the text area from column 2 to 77 and row 3 to 22, this gives 76 columns by 20 rows.
constexpr int kWidth = PRACTICEX2 - PRACTICEX1 + 1;
constexpr int kHeight = PRACTICEY2 - PRACTICEY1 + 1;

// The hot code of the headers that leave the window.
constexpr uint8_t kLeaveHotCode = HSREGION0;

constexpr uint8_t kTick = 0xFB;
constexpr uint8_t kPointer = 0x10;

// Colour and monochrome attributes beyond the frame's own.
constexpr uint8_t kCurrentColor = WHITEONBLUE, kCurrentMono = 0x0F;
constexpr uint8_t kDoneColor = LTGREENONBLUE, kDoneMono = 0x07;
constexpr uint8_t kLaterColor = LTGRAYONBLUE, kLaterMono = 0x07;
constexpr uint8_t kNewsColor = WHITEONGREEN, kNewsMono = 0x70;
// The simulated computer's own screen: light grey on black, as outside the tutorial.
constexpr uint8_t kScreenAttr = 0x07;

// With 10 tasks only 6 lines are used; with 3 tasks, 3.
size_t taskRows(size_t count) {
    return std::min(count, PRACTICETASKROWS);
}

bool isMouseKey(uint16_t key) {
    // A key word with a zero low byte and a high byte of 0xE9 or more is taken as a mouse event,
    // not a keystroke.
    return (key & 0xFF) == 0 && (key >> 8) >= 0xE9;
}

// What the line between the tasks and the screen says.
struct Status {
    std::string text;
    bool news = false;  // a task was just met: shown in the colour of good news
};

std::string number(size_t n) {
    return longToStr(static_cast<int32_t>(n));
}

std::string allDoneText(size_t count) {
    return count == 1 ? std::string(" The task is done. F5 starts again. ")
                      : " All " + number(count) + " tasks done. F5 starts again. ";
}

Status stateStatus(const dos::Practice& p) {
    if (p.allDone()) return {allDoneText(p.taskCount()), true};
    // Tasks are 0-based in the model and shown 1-based, so current task 2 of 5 reads " Task 3 of 5
    // ".
    return {" Task " + number(p.currentTask() + 1) + " of " + number(p.taskCount()) + " ", false};
}

// After a key that met tasks `from` .. `to` - 1 (0-based).
Status metStatus(const dos::Practice& p, size_t from, size_t to) {
    // One key can meet several tasks: from = 1 and to = 3 reads " Tasks 2 to 3 done!".
    std::string done = to - from == 1
                           ? " Task " + number(from + 1) + " done!"
                           : " Tasks " + number(from + 1) + " to " + number(to) + " done!";
    if (p.allDone()) return {done + allDoneText(p.taskCount()), true};
    return {
        done + " Now task " + number(p.currentTask() + 1) + " of " + number(p.taskCount()) + ". ",
        true};
}

class PracticeView {
  public:
    explicit PracticeView(dos::Practice& p)
        : p_(p), rows_(static_cast<int>(taskRows(p.taskCount()))) {}

    void drawAll(const Status& status) {
        drawTasks();
        drawStatus(status);
        drawScreen();
    }

  private:
    void put(const std::string& s, int row, int col, uint8_t color, uint8_t mono) {
        fastWrite(s, row, col, colorMono(color, mono));
    }

    void drawTasks() {
        const size_t count = p_.taskCount();
        const size_t shown = static_cast<size_t>(rows_);
        // With more tasks than lines, the lines follow the current task, one done task above it.
        size_t first = 0;
        if (count > shown) {
            const size_t current = p_.currentTask();
            // With 10 tasks, 6 lines and current task 7, first = min(6, 4) = 4, so tasks 5 to 10
            // show. At task 0 the list starts at the top.
            first = current == 0 ? 0 : std::min(current - 1, count - shown);
        }
        for (size_t i = 0; i < shown; ++i) {
            const size_t t = first + i;
            uint8_t marker = ' ';
            uint8_t color = kLaterColor, mono = kLaterMono;
            // A done task gets the tick even if it is the current one; only an unfinished current
            // task gets the pointer.
            if (p_.taskDone(t)) {
                marker = kTick;
                color = kDoneColor;
                mono = kDoneMono;
            } else if (t == p_.currentTask()) {
                marker = kPointer;
                color = kCurrentColor;
                mono = kCurrentMono;
            }
            std::string line = " ";
            line += static_cast<char>(marker);
            line += " " + longToStr(static_cast<int32_t>(t + 1)) + ". " + p_.taskText(t);
            // Padded or cut to the full width, so a shorter line fully overwrites the one drawn
            // there before.
            line.resize(kWidth, ' ');
            put(line, PRACTICEY1 + static_cast<int>(i), PRACTICEX1, color, mono);
        }
    }

    void drawStatus(const Status& status) {
        const ColorSet& c = standardColorSet;
        const int row = PRACTICEY1 + rows_;
        // The status row sits right below the task lines and spans the frame, from one column left
        // of the text area to one column right of it.
        put(std::string(1, '\xC3'), row, PRACTICEX1 - 1, c.frameColor, c.frameMono);
        put(std::string(kWidth, '\xC4'), row, PRACTICEX1, c.frameColor, c.frameMono);
        put(std::string(1, '\xB4'), row, PRACTICEX2 + 1, c.frameColor, c.frameMono);
        // The text is cut to kWidth - 4 (72) characters and starts two columns in.
        const std::string text = status.text.substr(0, kWidth - 4);
        if (status.news) {
            put(text, row, PRACTICEX1 + 2, kNewsColor, kNewsMono);
        } else {
            put(text, row, PRACTICEX1 + 2, c.headerColor, c.headerMono);
        }
    }

    void drawScreen() {
        const dos::TextScreen& s = p_.screen();
        const int top = PRACTICEY1 + rows_ + 1;
        // The model's screen is clipped to the rows below the status line. With 6 task lines, top
        // is 10 and that leaves 22 - 10 + 1 = 13 rows, the same as practiceScreenRows gives (20 -
        // 6 - 1 = 13).
        const int rows = std::min(s.rows(), PRACTICEY2 - top + 1);
        const int cols = std::min(s.columns(), kWidth);
        for (int r = 0; r < rows; ++r) {
            std::string line(static_cast<size_t>(kWidth), ' ');
            for (int col = 0; col < cols; ++col)
                line[static_cast<size_t>(col)] = static_cast<char>(s.at(r, col));
            fastWrite(line, top + r, PRACTICEX1, kScreenAttr);
        }
        // The cursor is clamped into the visible part, then turned into window coordinates: column
        // + 1, and a row moved past the task lines and the status line.
        const int cursorRow = std::clamp(s.cursorRow(), 0, std::max(rows - 1, 0));
        const int cursorCol = std::clamp(s.cursorColumn(), 0, kWidth - 1);
        practiceWindow.wGotoXY(cursorCol + 1, rows_ + 2 + cursorRow);
        practiceWindow.setCursor(CUNORMAL);
    }

    dos::Practice& p_;
    int rows_;
};

void openWindow(const std::string& title) {
    if (!practiceWindow.initCustom(PRACTICEX1, PRACTICEY1, PRACTICEX2, PRACTICEY2, standardColorSet,
                                   WBORDERED | WCLEAR)) {
        stopAtOnce("Practice window failed  " + longToStr(initStatus));
    }
    practiceWindow.enableExplosions(1);
    Frame& f = practiceWindow.wFrame;
    f.addCustomShadow(0xB1, FRBB, 2, 1, kWidth + 2, 1, 0x07, 0x07);
    f.addCustomShadow(0xB1, FRRR, 1, 1, 2, kHeight + 2, 0x07, 0x07);
    // Titles longer than 40 characters are cut.
    f.addHeader(" " + title.substr(0, 40) + " ", HETC);
    f.addHeader(" F2 = Back ", HETL);
    f.addHeader(" F10 = Back ", HETR);
    f.addHeader(" F5 = Start again ", HEBL);
    if (mouseInstalled) {
        // Both leaving headers share one hot code, so clickLeaves does not need to tell them
        // apart.
        f.addHotHeader(HETL, kLeaveHotCode, 11);
        f.addHotHeader(HETR, kLeaveHotCode, 12);
    }
    practiceWindow.draw();
}

// Whether the button event just read was a click on a header that leaves the window.
bool clickLeaves(uint16_t key) {
    if (key != LEFTMOUSEBUTTON) return false;
    // The click position comes from the mouse globals, and the window reports the hot code of the
    // region under it.
    practiceWindow.evaluatePos(mouseKeyWordX, mouseKeyWordY);
    FramePosType framePos = FROUTSIDEFRAME;
    uint8_t hotCode = HSNONE;
    practiceWindow.posResults(framePos, hotCode);
    return hotCode == kLeaveHotCode;
}

}  // namespace

int practiceScreenColumns() {
    return kWidth;
}

int practiceScreenRows(size_t taskCount) {
    return kHeight - static_cast<int>(taskRows(taskCount)) - 1;
}

void runPracticeWindow(dos::Practice& practice, const std::string& title) {
    openWindow(title);
    PracticeView view(practice);
    Status status = stateStatus(practice);
    view.drawAll(status);
    for (;;) {
        const uint16_t key = mouseInstalled ? readKeyOrButton() : readKeyWord();
        // F2 and F10 are checked before the mouse test. Mouse events other than a leaving click
        // are dropped rather than sent to the prompt.
        if (key == F2 || key == F10) break;
        if (isMouseKey(key)) {
            if (clickLeaves(key)) break;
            continue;
        }
        if (key == F5) {
            practice.reset();
            status = stateStatus(practice);
        } else {
            // Keeping the task index from before the key lets the status say how many tasks this
            // one key met. If none were met, the previous status stays.
            const size_t before = practice.currentTask();
            practice.key(key);
            if (practice.bell()) ringBell();
            if (practice.taskJustMet() && practice.currentTask() > before)
                status = metStatus(practice, before, practice.currentTask());
        }
        view.drawAll(status);
    }
    // Erased before done, in the same order messageDone uses.
    practiceWindow.erase();
    practiceWindow.done();
}

void resetPracticeWindowForTests() {
    practiceWindow.done();
    std::destroy_at(&practiceWindow);
    std::construct_at(&practiceWindow);
}

}  // namespace vellor
