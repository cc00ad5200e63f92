// The practice window that F2 opens on a lesson with an exercise: framed and shadowed like the
// lesson window, it lists the tasks (the current one marked, finished ones ticked), says when a
// task is met, and shows the simulated computer's screen with the prompt the learner types at.
// F2 and F10 leave it, F5 starts the exercise again; every other key goes to the prompt.
#pragma once

#include <cstddef>
#include <string>

#include "dos/practice.h"
#include "window/stack_window.h"

namespace vellor {

// The window's text area. Its frame, one cell outside, and the shadow below it leave the
// screen's last row free.
inline constexpr int PRACTICEX1 = 2;
inline constexpr int PRACTICEY1 = 3;
inline constexpr int PRACTICEX2 = 77;
inline constexpr int PRACTICEY2 = 22;
// At most this many task lines show at once; with more, the lines follow the current task.
inline constexpr size_t PRACTICETASKROWS = 6;

extern StackWindow practiceWindow;

// Size of the simulated screen for an exercise with this many tasks: what the text area leaves
// below the task lines and the status line.
int practiceScreenColumns();
int practiceScreenRows(size_t taskCount);

// Opens the window over the screen, runs it until the learner leaves, and takes it away again.
void runPracticeWindow(dos::Practice& practice, const std::string& title);

// Takes the window down and rebuilds it empty (tests).
void resetPracticeWindowForTests();

}  // namespace vellor
