// One program running in a pseudo-terminal of a fixed size: keystrokes in, the bytes it writes to
// the terminal counted, its resource usage taken when it ends.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vellor::bench {

// Keys as a terminal sends them; the cursor keys depend on the mode the program asked for.
enum class TermKey { Up, Down, Right, PageUp, PageDown, Tab, Enter, Esc, F1, F8, F10 };

class PtySession {
  public:
    using Clock = std::chrono::steady_clock;

    PtySession() = default;
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Starts argv[0] (searched along PATH) in workDir, on a cols x rows terminal, with
    // TERM=xterm-256color and the extra environment entries ("NAME=value").
    bool start(const std::vector<std::string>& argv, const std::string& workDir,
               const std::vector<std::string>& env, int cols = 80, int rows = 25);

    void sendBytes(const std::string& bytes);
    void sendKey(TermKey key);
    std::string keyBytes(TermKey key) const;

    // Reads until nothing arrived for quietMs after the first byte, or until firstByteMs passed
    // without any byte. Returns the bytes read in this call.
    size_t settle(int quietMs, int firstByteMs);
    // Sends a key and returns the bytes the program wrote in answer.
    size_t keyCost(TermKey key, int quietMs = 60, int firstByteMs = 400);

    // When the last byte arrived, and when the program was started.
    Clock::time_point lastByteAt() const { return lastByteAt_; }
    Clock::time_point startedAt() const { return startedAt_; }
    uint64_t totalBytes() const { return totalBytes_; }
    // The tail of everything written, for checks of what is on the screen.
    const std::string& recentOutput() const { return recent_; }

    // Waits up to timeoutMs for the program to end (killing it after that) and takes its
    // resource usage. Returns true when it ended by itself with exit code 0.
    bool finish(int timeoutMs, struct rusage& usage);
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // A terminal that sees everything the program writes; what it returns (its answers) is sent
    // to the program.
    void setTerminal(std::function<std::string(const char*, size_t)> terminal) {
        terminal_ = std::move(terminal);
    }
    // A new size for the terminal; the program is told by the kernel (SIGWINCH).
    void resize(int cols, int rows);
    // CPU time (user + system) the program has used so far, in nanoseconds, read from the
    // scheduler's account of it; -1 when it cannot be read.
    int64_t cpuNs() const;

  private:
    void take(const char* data, size_t n);
    size_t readFor(int waitMs);

    pid_t pid_ = -1;
    int master_ = -1;
    bool appCursor_ = false;
    std::function<std::string(const char*, size_t)> terminal_;
    std::string answers_;
    uint64_t totalBytes_ = 0;
    std::string recent_;
    Clock::time_point startedAt_{};
    Clock::time_point lastByteAt_{};
};

}  // namespace vellor::bench
