/*
 * Checks the signal layer: which signals count as ending the process, and that installing handlers
 * keeps signals that were ignored ignored and ignores SIGPIPE. It also checks that removing the
 * handlers puts the default back, and that a size change is reported once. noRestore is passed for
 * both function arguments of installTerminalSignals, so they do nothing here.
 */
#include "platform/terminal_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace vellor {
namespace {

bool listed(int sig) {
    auto all = terminatingSignals();
    return std::find(all.begin(), all.end(), sig) != all.end();
}

TEST(TerminalSignals, EverySignalThatEndsTheProcessIsListedAndNoOther) {
    for (int sig : {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP,  SIGABRT, SIGBUS,
                    SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM,  SIGTERM, SIGXCPU,
                    SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,  SIGRTMIN, SIGRTMAX})
        EXPECT_TRUE(listed(sig)) << "signal " << sig;
    // Stops, continues, size changes and child reports do not end the process; SIGPIPE is
    // ignored instead; SIGKILL and SIGSTOP cannot be caught.
    for (int sig : {SIGTSTP, SIGCONT, SIGWINCH, SIGCHLD, SIGURG, SIGPIPE, SIGKILL, SIGSTOP})
        EXPECT_FALSE(listed(sig)) << "signal " << sig;
}

void noRestore() {}

using Handler = void (*)(int);

// sigaction with a null new action only reads the current disposition.
Handler handlerOf(int sig) {
    struct sigaction sa {};
    sigaction(sig, nullptr, &sa);
    return sa.sa_handler;
}

TEST(TerminalSignals, IgnoredSignalsStayIgnoredAndTheRestGoBackToTheirDefault) {
    // SIGUSR2 is ignored before installing, to check that install leaves it ignored.
    std::signal(SIGUSR2, SIG_IGN);
    installTerminalSignals(noRestore, noRestore);
    EXPECT_EQ(handlerOf(SIGUSR2), SIG_IGN);
    for (int sig : {SIGUSR1, SIGALRM, SIGPROF, SIGRTMIN}) {
        EXPECT_NE(handlerOf(sig), SIG_DFL) << "signal " << sig;
        EXPECT_NE(handlerOf(sig), SIG_IGN) << "signal " << sig;
    }
    EXPECT_EQ(handlerOf(SIGPIPE), SIG_IGN);
    // After removal, the caught signals and the job-control and size signals are back at SIG_DFL,
    // while SIGUSR2 stays ignored.
    removeTerminalSignals();
    EXPECT_EQ(handlerOf(SIGUSR2), SIG_IGN);
    for (int sig : {SIGUSR1, SIGALRM, SIGPROF, SIGRTMIN, SIGTSTP, SIGCONT, SIGWINCH})
        EXPECT_EQ(handlerOf(sig), SIG_DFL) << "signal " << sig;
    // Dispositions belong to the whole process, so what this test changed is put back for the
    // tests after it.
    std::signal(SIGUSR2, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
}

TEST(TerminalSignals, ASizeChangeIsTakenOnce) {
    installTerminalSignals(noRestore, noRestore);
    EXPECT_FALSE(takeResized());
    // std::raise runs the handler before it returns; takeResized reports the flag and clears it,
    // so the second call is false.
    std::raise(SIGWINCH);
    EXPECT_TRUE(takeResized());
    EXPECT_FALSE(takeResized());
    EXPECT_FALSE(takeResumed());
    removeTerminalSignals();
    std::signal(SIGPIPE, SIG_DFL);
}

}  // namespace
}  // namespace vellor
