// A bounded queue of fixed-size records used as a stack at its tail. One slot always stays free,
// so `slots` slots hold slots - 1 records; pushing onto a full queue drops the oldest record.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/errorcodes.h"
#include "platform/memory.h"

namespace vellor {

template <class Record>
class StaticQueue {
  public:
    bool init(size_t slots) {
        done();
        if (slots < 2 || !getMemCheck(slots * sizeof(Record))) return false;
        ring_.assign(slots, Record{});
        return true;
    }
    void done() {
        if (!ring_.empty()) freeMemCheck(ring_.size() * sizeof(Record));
        ring_.clear();
        head_ = count_ = 0;
        status_ = 0;
    }
    size_t capacity() const { return ring_.empty() ? 0 : ring_.size() - 1; }
    size_t elements() const { return count_; }
    void clear() { head_ = count_ = 0; }

    // Appends at the tail; a full queue first discards its oldest record.
    void push(const Record& r) {
        if (ring_.empty()) return;
        if (count_ == capacity()) {
            head_ = (head_ + 1) % ring_.size();
            --count_;
        }
        ring_[(head_ + count_) % ring_.size()] = r;
        ++count_;
    }
    // Removes the newest record; on an empty queue nothing changes and the status becomes
    // EPNONFATAL + ECQUEUEEMPTY.
    bool popTail(Record& r) {
        if (count_ == 0) {
            status_ = EPNONFATAL + ECQUEUEEMPTY;
            return false;
        }
        --count_;
        r = ring_[(head_ + count_) % ring_.size()];
        return true;
    }
    bool popTail() {
        Record r;
        return popTail(r);
    }
    // Newest record without removing it.
    bool peekTail(Record& r) const {
        if (count_ == 0) return false;
        r = ring_[(head_ + count_ - 1) % ring_.size()];
        return true;
    }
    // i-th record from the oldest (0-based).
    const Record& at(size_t i) const { return ring_[(head_ + i) % ring_.size()]; }

    uint16_t peekStatus() const { return status_; }
    uint16_t getStatus() {
        uint16_t s = status_;
        status_ = 0;
        return s;
    }

  private:
    std::vector<Record> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
    uint16_t status_ = 0;
};

}  // namespace vellor
