// The simulated computer: its drives, screen, clock and environment, and the command interpreter
// that reads lines at the prompt and runs them. Input arrives one key at a time through key();
// commands that wait for keys are coroutines (see routine.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/coroutine.h"
#include "dos/disk.h"
#include "dos/line_editor.h"
#include "dos/names.h"
#include "dos/routine.h"
#include "dos/text_screen.h"

namespace vellor::dos {

// The simulated clock: a fixed date and time that DATE and TIME may change.
inline constexpr int kClockYear = 1993;
inline constexpr int kClockMonth = 6;
inline constexpr int kClockDay = 15;
inline constexpr int kClockHour = 9;
inline constexpr int kClockMinute = 30;

class Machine {
  public:
    Machine(int columns, int rows);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- Set-up -------------------------------------------------------------------------
    // The standard disk: C: with the start-up files and C:\DOS, an empty diskette in A:.
    void installStandardDisk();
    // Clears the screen and shows the first prompt; the machine then waits for a line.
    void boot();

    // --- Input and what tests and goals read ----------------------------------------------
    void key(uint16_t pcKeyWord);
    // Types text and Enter; "^Z" stands for Ctrl-Z. For tests and model solutions.
    void typeLine(std::string_view text);
    // The last key was refused, or what it ran wrote the bell character.
    bool bell() const { return bell_; }
    bool atPrompt() const { return waiting_ == Wait::Prompt; }
    bool waitingForKey() const { return waiting_ == Wait::Key; }
    TextScreen& screen() { return screen_; }
    const TextScreen& screen() const { return screen_; }
    uint64_t linesRun() const { return linesRun_; }  // command lines typed at the prompt and run
    const std::string& lastLine() const { return lastLine_; }
    const std::string& lastOutput() const { return lastOutput_; }  // shown while it ran
    // Called after each command line typed at the prompt has run (batch files included).
    std::function<void()> onLineDone;

    // --- State ------------------------------------------------------------------------------
    Drive* drive(char letter);
    const Drive* drive(char letter) const;
    char currentDrive() const { return currentDrive_; }
    void setCurrentDrive(char letter) { currentDrive_ = letter; }
    const std::vector<std::string>& currentDir(char letter) const;
    void setCurrentDir(char letter, std::vector<std::string> parts);
    std::optional<std::string> env(std::string_view name) const;
    // Sets a variable (an empty value removes it); false when the environment, 256 bytes as
    // DOS gives it by default, has no room left.
    bool setEnv(std::string_view name, std::string_view value);
    static constexpr size_t kEnvironmentBytes = 256;
    const std::vector<std::pair<std::string, std::string>>& environment() const { return env_; }
    uint16_t date() const { return date_; }
    uint16_t time() const { return time_; }
    void setDate(uint16_t date) { date_ = date; }
    void setTime(uint16_t time) { time_ = time; }
    bool echo() const { return echo_; }
    void setEcho(bool on) { echo_ = on; }
    std::string promptText() const;

    // --- Services for commands --------------------------------------------------------------
    void out(std::string_view text);
    void outLine(std::string_view text = {});
    bool outputToScreen() const { return sinks_.empty(); }
    // Awaitables: the next key (KEY_CTRL_C when the learner breaks), a line read with the line
    // editor (nullopt on Ctrl-C).
    struct KeyAwaiter {
        Machine& machine;
        bool await_ready() const noexcept { return false; }
        void await_suspend(co::coroutine_handle<> h) noexcept;
        uint16_t await_resume() noexcept;
    };
    struct LineAwaiter {
        Machine& machine;
        bool await_ready() const noexcept { return false; }
        void await_suspend(co::coroutine_handle<> h) noexcept;
        std::optional<std::string> await_resume() noexcept;
    };
    KeyAwaiter readKey() { return KeyAwaiter{*this}; }
    LineAwaiter readLine() { return LineAwaiter{*this}; }
    // "Press any key to continue . . ." and the wait; go is false when the learner pressed
    // Ctrl-C.
    Routine pressAnyKey(bool& go);
    // Standard input of a filter: piped or redirected text, or lines typed until ^Z.
    Routine readInput(std::string& text, bool& ok);

    // Resolves a path against the current drive and directories, without any message.
    PathError resolveQuietly(std::string_view text, ResolvedPath& out) const;
    // Resolves a path for a command; prints DOS's invalid-drive message and gives false when
    // the drive does not exist, and for a diskette drive without a disk the not-ready question.
    Routine resolve(std::string text, ResolvedPath& out, bool& ok);
    // The drive is ready; asks "Abort, Retry, Fail?" when it has no diskette.
    Routine ready(char letter, bool& ok);
    // Runs one command line as typed or read from a batch file.
    Routine run(std::string line);
    // Ctrl-C seen while a batch ran; the batch asks whether to end.
    bool breakRequested() const { return break_; }
    void requestBreak() { break_ = true; }
    // The next batch file named runs nested and returns here (CALL).
    void callNext() { callNext_ = true; }

    // Finds a program file (.COM, .EXE, .BAT) for a command word: the word as a path, then in the
    // current directory, then along PATH.
    Node* findProgram(const std::string& word, char& driveOut);
    Node* findNode(const ResolvedPath& path);

    // The batch file being run and where; GOTO moves next, a batch named without CALL replaces
    // the running one.
    struct BatchFrame {
        std::string path;
        std::vector<std::string> args;  // %0..%9
        size_t next = 0;                // index of the next line
        bool chain = false;
        std::string chainPath;
        std::vector<std::string> chainArgs;
        bool ended = false;
    };
    BatchFrame* batch() { return batchStack_.empty() ? nullptr : batchStack_.back(); }
    // Runs a batch file to its end (or until it is broken off).
    Routine runBatch(std::string path, std::vector<std::string> args);
    // Breaks an endless batch: after this many command lines for one typed line the machine acts
    // as if the learner had pressed Ctrl-C.
    static constexpr uint64_t kStepsBeforeBreak = 10000;
    static constexpr int kMaxBatchDepth = 200;

  private:
    enum class Wait { None, Prompt, Line, Key };

    Routine mainLoop();
    Routine runSimple(std::string text, std::optional<std::string> input, bool capture,
                      std::string& captured);
    Routine dispatch(std::string text);
    Routine askTerminate(bool& stop);
    bool writeRedirect(const std::string& target, bool append, const std::string& text);
    void resumeWaiting();

    TextScreen screen_;
    LineEditor editor_;
    std::vector<std::unique_ptr<Drive>> drives_;
    std::array<std::vector<std::string>, 26> currentDirs_;
    char currentDrive_ = 'C';
    std::vector<std::pair<std::string, std::string>> env_;
    uint16_t date_;
    uint16_t time_;
    bool echo_ = true;
    bool break_ = false;
    uint64_t steps_ = 0;

    Routine main_;
    Wait waiting_ = Wait::None;
    co::coroutine_handle<> resume_;
    uint16_t key_ = 0;
    std::optional<std::string> line_;
    bool bell_ = false;
    bool promptWait_ = false;
    bool callNext_ = false;

    std::vector<std::string*> sinks_;  // captured output, innermost last
    std::optional<std::string> input_;
    uint64_t linesRun_ = 0;
    std::string lastLine_;
    std::string lastOutput_;
    std::vector<BatchFrame*> batchStack_;
};

}  // namespace vellor::dos
