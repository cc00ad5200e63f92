// Checked allocation: requests that cannot be met report failure instead of stopping the
// program. Tests can set a budget so that every out-of-memory path can be exercised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vellor {

inline constexpr size_t MAXBLOCK = 65521;  // largest block one request may ask for

// True when a block of `bytes` may be allocated now (within MAXBLOCK and the test budget);
// a successful check consumes that much of the budget.
bool getMemCheck(size_t bytes);
// Gives `bytes` back to the budget (ignored for 0).
void freeMemCheck(size_t bytes);

// Convenience for byte buffers: resizes `block` to `bytes` zeroed bytes, or leaves it empty
// and returns false.
bool getMemCheck(std::vector<uint8_t>& block, size_t bytes);
void freeMemCheck(std::vector<uint8_t>& block);

// Tests: limit the bytes that may still be allocated (nullopt = unlimited).
void setMemoryBudget(std::optional<size_t> bytes);
// Tests: how many more successful getMemCheck calls may happen before each fails (nullopt = any).
void setAllocationsAllowed(std::optional<int> count);

}  // namespace vellor
