// A doubly linked list that owns its nodes: appends at the tail, walks both ways and destroys its
// nodes from the tail backwards.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/root.h"

namespace vellor {

class DoubleListNode : public Root {
  public:
    DoubleListNode* dlNext = nullptr;
    DoubleListNode* dlPrev = nullptr;
};

class DoubleList {
  public:
    DoubleList() = default;
    DoubleList(const DoubleList&) = delete;
    DoubleList& operator=(const DoubleList&) = delete;
    ~DoubleList() { done(); }

    void append(std::unique_ptr<DoubleListNode> node) {
        DoubleListNode* n = node.release();
        n->dlPrev = tail_;
        n->dlNext = nullptr;
        if (tail_)
            tail_->dlNext = n;
        else
            head_ = n;
        tail_ = n;
        ++size_;
    }
    // Unlinks and destroys one node of this list.
    void remove(DoubleListNode* n) {
        if (!n) return;
        if (n->dlPrev)
            n->dlPrev->dlNext = n->dlNext;
        else
            head_ = n->dlNext;
        if (n->dlNext)
            n->dlNext->dlPrev = n->dlPrev;
        else
            tail_ = n->dlPrev;
        --size_;
        n->done();
        delete n;
    }
    DoubleListNode* first() const { return head_; }
    DoubleListNode* last() const { return tail_; }
    static DoubleListNode* next(const DoubleListNode* n) { return n ? n->dlNext : nullptr; }
    static DoubleListNode* prev(const DoubleListNode* n) { return n ? n->dlPrev : nullptr; }
    size_t size() const { return size_; }
    // Exchanges the nodes of two lists; no node refers back to its list.
    void swap(DoubleList& other) noexcept {
        std::swap(head_, other.head_);
        std::swap(tail_, other.tail_);
        std::swap(size_, other.size_);
    }
    void done() {
        while (tail_) remove(tail_);
    }

  private:
    DoubleListNode* head_ = nullptr;
    DoubleListNode* tail_ = nullptr;
    size_t size_ = 0;
};

}  // namespace vellor
