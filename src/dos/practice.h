// One learner's run of an exercise: the simulated computer, its screen, the prompt's line
// editing, and which tasks are met.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/exercise.h"
#include "dos/text_screen.h"

namespace vellor::dos {

class Machine;

class Practice {
  public:
    Practice(const Exercise& exercise, int columns, int rows);  // screen size of the DOS area
    ~Practice();
    Practice(const Practice&) = delete;
    Practice& operator=(const Practice&) = delete;

    // Start again: the starting disk, drive and directory; all tasks open; screen cleared,
    // prompt shown.
    void reset();
    // One PC key word (scan << 8 | char) typed at the prompt or to a waiting question.
    void key(uint16_t pcKeyWord);
    const TextScreen& screen() const;
    size_t taskCount() const { return exercise_.tasks.size(); }
    const std::string& taskText(size_t i) const { return exercise_.tasks.at(i).text; }
    bool taskDone(size_t i) const { return i < done_.size() && done_[i]; }
    size_t currentTask() const { return current_; }  // first open task; taskCount() when done
    bool allDone() const { return current_ >= exercise_.tasks.size(); }
    bool taskJustMet() const { return justMet_; }  // the last key() completed a task
    bool bell() const { return bell_; }            // the last key() should ring the bell

    // Types a line and Enter as keys ("^Z" stands for Ctrl-Z), as a model solution is typed.
    void typeLine(std::string_view text);
    // A starting disk that could not be built (a full disk), with the exercise line at fault;
    // empty when the disk is as described.
    const std::string& startProblem() const { return startProblem_; }
    int startProblemLine() const { return startProblemLine_; }

    // The simulated computer, for tests and for checking goals.
    Machine& machine() { return *machine_; }
    const Machine& machine() const { return *machine_; }

  private:
    void checkGoals();

    Exercise exercise_;
    int columns_;
    int rows_;
    std::unique_ptr<Machine> machine_;
    std::vector<bool> done_;
    size_t current_ = 0;
    bool justMet_ = false;
    bool bell_ = false;
    std::string startProblem_;
    int startProblemLine_ = 0;
};

// Whether one goal holds on the machine now.
bool goalMet(const Goal& goal, const Machine& machine);

}  // namespace vellor::dos
