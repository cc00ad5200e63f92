/*
 * Computes the median of benchmark timings and builds the keystroke sequence the pseudo-terminal
 * runs replay, cycling through one fixed reading pattern.
 */
#include "terminal_bench.h"

#include <algorithm>

namespace vellor::bench {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the two middle values: {1, 3, 5, 7} gives 4.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<TermKey> batchKeys(int count) {
    static const std::vector<TermKey> cycle = [] {
        std::vector<TermKey> c(8, TermKey::Down);
        c.insert(c.end(), 2, TermKey::PageDown);
        c.insert(c.end(), 8, TermKey::Up);
        c.insert(c.end(), 2, TermKey::PageUp);
        return c;
    }();
    std::vector<TermKey> keys;
    // The cycle holds twenty keys, so key i is cycle[i % 20].
    for (int i = 0; i < count; ++i) keys.push_back(cycle[static_cast<size_t>(i) % cycle.size()]);
    return keys;
}

}  // namespace vellor::bench
