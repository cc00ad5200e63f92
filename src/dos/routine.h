// A command that may wait for the learner's keys part-way (COPY CON, PAUSE, a Y/N question) is a
// coroutine: it suspends where it needs input and resumes when a key arrives, so the interpreter
// never blocks the program around it.
#pragma once

#include <exception>
#include <utility>

#include "dos/coroutine.h"

namespace vellor::dos {

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        co::coroutine_handle<> continuation = co::noop_coroutine();
        // True while the caller is still inside await_suspend, running this routine directly:
        // finishing then simply returns there. Resuming the caller from the final suspension
        // instead would nest a stack frame for every routine that ends without waiting, and a
        // batch loop of thousands of commands would run out of stack wherever the compiler does
        // not turn the transfer into a tail call.
        bool inline_ = false;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // Run by its caller's own await_suspend, the routine simply returns there. Resumed by
            // a key, it resumes its caller in turn: as deep as routines nest, never as long as a
            // batch runs. (Not a symmetric transfer: that needs tail calls, which the web build's
            // target lacks.)
            void await_suspend(co::coroutine_handle<promise_type> handle) noexcept {
                if (!handle.promise().inline_) handle.promise().continuation.resume();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Commands report failures on the simulated screen; an escaping exception is a fault.
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(co::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool done() const { return !handle_ || handle_.done(); }
    // Runs the top-level task until it first waits.
    void start() {
        if (handle_ && !handle_.done()) handle_.resume();
    }

    bool await_ready() const noexcept { return done(); }
    // Runs the routine at once; false (go on with the caller) when it finished without waiting.
    bool await_suspend(co::coroutine_handle<> caller) noexcept {
        promise_type& p = handle_.promise();
        p.continuation = caller;
        p.inline_ = true;
        handle_.resume();
        if (handle_.done()) return false;
        p.inline_ = false;  // it waits for a key: it resumes the caller itself when done
        return true;
    }
    void await_resume() const noexcept {}

  private:
    co::coroutine_handle<promise_type> handle_;
};

}  // namespace vellor::dos
