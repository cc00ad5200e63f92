#include "platform/terminal_signals.h"

#include <cerrno>
#include <csignal>

namespace vellor {

namespace {

void (*restoreHook)() = nullptr;
void (*suspendHook)() = nullptr;
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t resized = 0;
// The terminating signals that got our handler (not those found ignored).
std::vector<int> handled;

extern "C" void onTerminatingSignal(int sig) {
    if (restoreHook) restoreHook();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

extern "C" void onResize(int) {
    resized = 1;
}

void installSuspendHandlers();

// Leave the terminal as found, stop for real, and on continuing ask for a full redraw.
extern "C" void onSuspend(int) {
    int savedErrno = errno;
    if (suspendHook) suspendHook();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    std::raise(SIGTSTP);
    installSuspendHandlers();
    resumed = 1;
    errno = savedErrno;
}

extern "C" void onContinue(int) {
    resumed = 1;
}

void installSuspendHandlers() {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onSuspend;
    sigaction(SIGTSTP, &sa, nullptr);
    sa.sa_handler = onContinue;
    sigaction(SIGCONT, &sa, nullptr);
}

}  // namespace

std::vector<int> terminatingSignals() {
    std::vector<int> s = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT,
                          SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM,
                          SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
#ifdef SIGSTKFLT
    s.push_back(SIGSTKFLT);
#endif
#ifdef SIGPOLL
    s.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
    s.push_back(SIGPWR);
#endif
#ifdef SIGRTMIN
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) s.push_back(sig);
#endif
    return s;
}

void installTerminalSignals(void (*restore)(), void (*suspend)()) {
    restoreHook = restore;
    suspendHook = suspend;
    handled.clear();
    // One call for each signal: an ignored one (nohup, a parent's choice) is put back as it was,
    // with every signal held meanwhile so that none meets the handler it is not to have.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &before);
    for (int sig : terminatingSignals()) {
        struct sigaction sa {};
        sa.sa_handler = onTerminatingSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        struct sigaction old {};
        if (sigaction(sig, &sa, &old) != 0) continue;
        if (old.sa_handler == SIG_IGN) {
            sigaction(sig, &old, nullptr);
            continue;
        }
        handled.push_back(sig);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    // A write to a terminal that is gone reports an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    installSuspendHandlers();
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onResize;
    sa.sa_flags = SA_RESTART;  // the wait for input ends all the same
    sigaction(SIGWINCH, &sa, nullptr);
    resized = 0;
    resumed = 0;
}

void removeTerminalSignals() {
    for (int sig : handled) std::signal(sig, SIG_DFL);
    handled.clear();
    std::signal(SIGTSTP, SIG_DFL);
    std::signal(SIGCONT, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
    restoreHook = nullptr;
    suspendHook = nullptr;
}

bool takeResumed() {
    if (!resumed) return false;
    resumed = 0;
    return true;
}

bool takeResized() {
    if (!resized) return false;
    resized = 0;
    return true;
}

}  // namespace vellor
