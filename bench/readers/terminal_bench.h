// Keystrokes as the pseudo-terminal benchmarks send them, and the median they report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pty_session.h"

namespace vellor::bench {

// A keystroke: a named key (whose bytes follow the terminal mode) or bytes as they are.
struct Stroke {
    std::optional<TermKey> key;
    std::string raw;
};
inline Stroke strokeOf(TermKey k) {
    return Stroke{k, {}};
}
inline Stroke strokeOf(std::string bytes) {
    return Stroke{std::nullopt, std::move(bytes)};
}

double median(std::vector<double> values);

// A reading mix: forwards and back by lines and pages (the headless figures' "key mix").
std::vector<TermKey> batchKeys(int count);

}  // namespace vellor::bench
