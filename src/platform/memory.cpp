/*
 * Gates allocation through process-wide state. Each request is checked against MAXBLOCK, an
 * optional remaining byte budget and an optional count of successes still allowed; a passing check
 * charges both. freeMemCheck refunds bytes only, never the count.
 */
#include "platform/memory.h"

#include <new>

namespace vellor {

namespace {
std::optional<size_t> budget;
std::optional<int> allocationsLeft;
}  // namespace

bool getMemCheck(size_t bytes) {
    // Every check runs before any charge, so a refused request leaves both limits unchanged.
    if (bytes > MAXBLOCK) return false;
    if (allocationsLeft && *allocationsLeft <= 0) return false;
    if (budget && *budget < bytes) return false;
    if (budget) *budget -= bytes;
    if (allocationsLeft) --*allocationsLeft;
    return true;
}

void freeMemCheck(size_t bytes) {
    if (bytes == 0) return;
    if (budget) *budget += bytes;
}

bool getMemCheck(std::vector<uint8_t>& block, size_t bytes) {
    block.clear();
    if (!getMemCheck(bytes)) return false;
    try {
        // Fills the block with zeros. The budget was charged first, so a bad_alloc refunds exactly
        // what was taken.
        block.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        // The system refused although the budget allowed it: report, never abort.
        freeMemCheck(bytes);
        block.clear();
        return false;
    }
    return true;
}

void freeMemCheck(std::vector<uint8_t>& block) {
    freeMemCheck(block.size());
    block.clear();
    block.shrink_to_fit();
}

void setMemoryBudget(std::optional<size_t> bytes) {
    budget = bytes;
}

void setAllocationsAllowed(std::optional<int> count) {
    allocationsLeft = count;
}

}  // namespace vellor
