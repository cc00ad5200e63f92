// A growable stack of pointers (not owned). Capacity grows 0, 8, 16, ... up to 16380 entries.
// Entries above the top keep the pointers that were popped: peek() still returns them, and
// redrawing covered windows relies on that.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/errorcodes.h"
#include "platform/memory.h"

namespace vellor {

template <class T>
class PointerStack {
  public:
    static constexpr int MAXENTRIES = 16380;
    virtual ~PointerStack() = default;

    void push(T* p) {
        if (sp_ == static_cast<int>(slots_.size())) {
            size_t grown = slots_.empty() ? 8 : slots_.size() * 2;
            if (grown > MAXENTRIES) grown = MAXENTRIES;
            if (grown <= slots_.size() || !getMemCheck(grown * sizeof(T*))) {
                error(ECOUTOFMEMORY);
                return;
            }
            if (!slots_.empty()) freeMemCheck(slots_.size() * sizeof(T*));
            slots_.resize(grown, nullptr);
        }
        slots_[sp_++] = p;
    }
    T* pop() { return sp_ == 0 ? nullptr : slots_[--sp_]; }
    // 1-based from the bottom, valid up to the capacity; nullptr beyond it.
    T* peek(int index) const {
        return (index >= 1 && index <= static_cast<int>(slots_.size())) ? slots_[index - 1]
                                                                        : nullptr;
    }
    T* peekTop() const { return sp_ == 0 ? nullptr : slots_[sp_ - 1]; }
    int sp() const { return sp_; }
    int capacity() const { return static_cast<int>(slots_.size()); }
    void clear() { sp_ = 0; }
    void done() {
        if (!slots_.empty()) freeMemCheck(slots_.size() * sizeof(T*));
        slots_.clear();
        sp_ = 0;
    }

    virtual void error(uint16_t code) { status_ = code; }
    uint16_t peekStatus() const { return status_; }
    uint16_t getStatus() {
        uint16_t s = status_;
        status_ = 0;
        return s;
    }

  protected:
    std::vector<T*> slots_;
    int sp_ = 0;
    uint16_t status_ = 0;
};

}  // namespace vellor
