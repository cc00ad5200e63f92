/*
 * Runs a program in a pseudo-terminal made by forkpty, writes key bytes to it and reads its output
 * without blocking. Every chunk read passes through take. take counts and timestamps the chunk,
 * feeds the optional terminal callback, whose replies are written back after the read, and follows
 * the cursor-key mode, so that keyBytes sends the codes the program expects. settle is the way to
 * wait for an answer, and finish reaps the program. start must come first; the other calls do
 * nothing, or report a failure value, once there is no terminal or no process.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace vellor::bench {

namespace {

int msSince(PtySession::Clock::time_point t) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(PtySession::Clock::now() - t)
            .count());
}

// Keeps enough of the output to find mode switches split across reads and to look at the text.
constexpr size_t kRecentKeep = 16384;

}  // namespace

// finish with a limit of 0 reads once and, if the program has not exited, kills it.
PtySession::~PtySession() {
    if (pid_ > 0) {
        struct rusage ignored {};
        finish(0, ignored);
    }
    if (master_ >= 0) close(master_);
}

bool PtySession::start(const std::vector<std::string>& argv, const std::string& workDir,
                       const std::vector<std::string>& env, int cols, int rows) {
    if (argv.empty()) return false;
    struct winsize ws {};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    // Set before the fork, so the first-frame time includes starting the program.
    startedAt_ = Clock::now();
    lastByteAt_ = startedAt_;
    const pid_t pid = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid < 0) return false;
    if (pid == 0) {
        // 126 and 127 exist only in the child; finish reports either one as an unclean end.
        if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
        // LINES and COLUMNS are removed so that the program takes its size from the terminal's
        // window size.
        setenv("TERM", "xterm-256color", 1);
        unsetenv("LINES");
        unsetenv("COLUMNS");
        unsetenv("TMUX");
        unsetenv("STY");
        // The 256-colour codes are what is measured, whatever the caller's terminal offers.
        unsetenv("COLORTERM");
        // Applied after the settings above, so the caller's entries win. putenv keeps these
        // pointers, which stay valid in the child's copy of memory until exec.
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    pid_ = pid;
    // Non-blocking, so readFor's loop ends with EAGAIN once nothing is left.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

// The cursor keys use the O form in application cursor mode and the [ form otherwise; the other
// keys are fixed.
std::string PtySession::keyBytes(TermKey key) const {
    switch (key) {
        case TermKey::Up:
            return appCursor_ ? "\033OA" : "\033[A";
        case TermKey::Down:
            return appCursor_ ? "\033OB" : "\033[B";
        case TermKey::Right:
            return appCursor_ ? "\033OC" : "\033[C";
        case TermKey::F1:
            return "\033OP";
        case TermKey::PageUp:
            return "\033[5~";
        case TermKey::PageDown:
            return "\033[6~";
        case TermKey::Tab:
            return "\t";
        case TermKey::Enter:
            return "\r";
        case TermKey::Esc:
            return "\033";
        case TermKey::F8:
            return "\033[19~";
        case TermKey::F10:
            return "\033[21~";
    }
    return {};
}

// Partial writes continue from where they stopped. When the terminal takes nothing, reading for 1
// ms lets a program blocked on its own output move on. Any other error ends the call without a
// report.
void PtySession::sendBytes(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size() && master_ >= 0) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            readFor(1);  // the program may be blocked writing to us
        }
    }
}

void PtySession::resize(int cols, int rows) {
    struct winsize ws {};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &ws);
}

void PtySession::sendKey(TermKey key) {
    sendBytes(keyBytes(key));
}

void PtySession::take(const char* data, size_t n) {
    totalBytes_ += n;
    lastByteAt_ = Clock::now();
    // Replies are collected here and sent only after the read loop has finished.
    if (terminal_) answers_ += terminal_(data, n);
    recent_.append(data, n);
    // Cursor-key mode (DECCKM), as set by the keypad-transmit string of the terminal description.
    const size_t set = recent_.rfind("\033[?1h");
    const size_t reset = recent_.rfind("\033[?1l");
    if (set != std::string::npos || reset != std::string::npos) {
        appCursor_ = set != std::string::npos && (reset == std::string::npos || set > reset);
    }
    // The output is cut to the last 8192 bytes once it passes 16384, so cutting happens seldom and
    // recent text stays available to look at.
    if (recent_.size() > kRecentKeep) recent_.erase(0, recent_.size() - kRecentKeep / 2);
}

// Reads what arrives within waitMs; returns the number of bytes.
size_t PtySession::readFor(int waitMs) {
    if (master_ < 0) return 0;
    struct pollfd p {
        master_, POLLIN, 0
    };
    // A wait of 0 only checks. Everything available is then read in chunks of up to 64 KiB.
    if (poll(&p, 1, waitMs) <= 0) return 0;
    size_t got = 0;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) {
            take(buf, static_cast<size_t>(n));
            got += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // EAGAIN, or EIO once the program has closed the terminal
    }
    // Moved out first, because sendBytes may call readFor, which can collect new replies.
    if (!answers_.empty()) {
        std::string answers = std::move(answers_);
        answers_.clear();
        sendBytes(answers);
    }
    return got;
}

// First waits up to firstByteMs in all for any output, and returns 0 if none comes. Then it keeps
// reading until a whole quietMs passes with nothing new. For example, with a quietMs of 40, chunks
// arriving 10 ms apart go on counting. The second phase has no overall limit.
size_t PtySession::settle(int quietMs, int firstByteMs) {
    size_t got = 0;
    const Clock::time_point begin = Clock::now();
    while (got == 0) {
        const int left = firstByteMs - msSince(begin);
        if (left <= 0) return 0;
        got += readFor(left);
    }
    for (;;) {
        const size_t n = readFor(quietMs);
        if (n == 0) break;
        got += n;
    }
    return got;
}

size_t PtySession::keyCost(TermKey key, int quietMs, int firstByteMs) {
    sendKey(key);
    return settle(quietMs, firstByteMs);
}

// Reads every 5 ms while waiting so that the program does not stall on a full terminal, and wait4
// fills in usage. When the limit runs out, the program is killed and the result is false. True
// only on an exit with status 0.
bool PtySession::finish(int timeoutMs, struct rusage& usage) {
    if (pid_ <= 0) return false;
    int status = 0;
    const Clock::time_point begin = Clock::now();
    for (;;) {
        readFor(5);
        const pid_t r = wait4(pid_, &status, WNOHANG, &usage);
        if (r == pid_) break;
        if (r < 0) {
            pid_ = -1;
            return false;
        }
        if (msSince(begin) >= timeoutMs) {
            kill(pid_, SIGKILL);
            wait4(pid_, &status, 0, &usage);
            pid_ = -1;
            return false;
        }
    }
    pid_ = -1;
    // Collects any output still left once the process is reaped.
    readFor(0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first field of schedstat is the time spent on the CPU, in nanoseconds. The result is -1 when
// there is no process or the file cannot be read.
int64_t PtySession::cpuNs() const {
    if (pid_ <= 0) return -1;
    std::ifstream in("/proc/" + std::to_string(pid_) + "/schedstat");
    int64_t ns = -1;
    if (!(in >> ns)) return -1;
    return ns;
}

}  // namespace vellor::bench
