// A fixed-size set of bits, numbered from 1 to maxBits().
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/memory.h"

namespace vellor {

// Bits run from 0 to maxBits, and any bit outside that range is ignored by every method.
class BitSet {
  public:
    bool init(uint32_t maxBits) {
        done();
        // One spare byte keeps bit maxBits in range. For example, maxBits 16 gives 3 bytes, and
        // bit 16 sits in byte 2.
        size_t bytes = maxBits / 8 + 1;
        // After a refusal the set stays empty, because done() has already run.
        if (!getMemCheck(bytes)) return false;
        bits_.assign(bytes, 0);
        max_ = maxBits;
        return true;
    }
    void done() {
        // Returns the same byte count that init checked out.
        if (!bits_.empty()) freeMemCheck(bits_.size());
        bits_.clear();
        max_ = 0;
    }
    uint32_t maxBits() const { return max_; }
    void setBit(uint32_t n) {
        if (n <= max_ && !bits_.empty()) bits_[n / 8] |= (1u << (n % 8));
    }
    void clearBit(uint32_t n) {
        if (n <= max_ && !bits_.empty()) bits_[n / 8] &= ~(1u << (n % 8));
    }
    bool bitIsSet(uint32_t n) const {
        return n <= max_ && !bits_.empty() && (bits_[n / 8] & (1u << (n % 8))) != 0;
    }
    void clearAll() { std::fill(bits_.begin(), bits_.end(), 0); }

  private:
    std::vector<uint8_t> bits_;
    uint32_t max_ = 0;
};

}  // namespace vellor
