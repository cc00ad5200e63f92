/*
 * Exercises the platform containers under PlatformTest, whose setMemoryBudget and
 * setAllocationsAllowed make allocation fail on demand. StaticQueue is bounded: it drops its
 * oldest entry when full and records a status when a pop fails. PointerStack holds pointers it
 * does not own and grows its capacity. DoubleList owns its nodes through unique_ptr and destroys
 * them from the tail. BitSet ignores bit numbers beyond its size.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/bitset.h"
#include "platform/doublelist.h"
#include "platform/pointerstack.h"
#include "platform/staticqueue.h"
#include "platform_fixture.h"

namespace vellor {
namespace {

using ContainersTest = PlatformTest;

// init(4) gives room for three elements, so pushing 1 to 5 keeps only 3, 4 and 5. at(0) is the
// oldest entry, and popTail takes from the newest end.
TEST_F(ContainersTest, StaticQueueDropsTheOldestWhenFull) {
    StaticQueue<int> q;
    ASSERT_TRUE(q.init(4));
    EXPECT_EQ(q.capacity(), 3u);
    for (int i = 1; i <= 5; ++i) q.push(i);
    EXPECT_EQ(q.elements(), 3u);
    EXPECT_EQ(q.at(0), 3);
    int r = 0;
    ASSERT_TRUE(q.peekTail(r));
    EXPECT_EQ(r, 5);
    ASSERT_TRUE(q.popTail(r));
    EXPECT_EQ(r, 5);
    ASSERT_TRUE(q.popTail(r));
    EXPECT_EQ(r, 4);
    ASSERT_TRUE(q.popTail(r));
    EXPECT_EQ(r, 3);
    // The status is still 0 after three successful pops. Popping down to empty is no error; only
    // popping when already empty is.
    EXPECT_EQ(q.peekStatus(), 0);
}

TEST_F(ContainersTest, StaticQueuePopOnEmptyChangesNothingAndLeavesAStatus) {
    StaticQueue<int> q;
    ASSERT_TRUE(q.init(3));
    int r = 42;
    EXPECT_FALSE(q.popTail(r));
    EXPECT_EQ(r, 42);
    EXPECT_EQ(q.elements(), 0u);
    // peekStatus reads the recorded status without clearing it, while getStatus returns it and
    // resets it to 0.
    EXPECT_EQ(q.peekStatus(), EPNONFATAL + ECQUEUEEMPTY);
    EXPECT_EQ(q.getStatus(), EPNONFATAL + ECQUEUEEMPTY);
    EXPECT_EQ(q.peekStatus(), 0);
    q.push(7);
    EXPECT_TRUE(q.popTail(r));
    EXPECT_EQ(r, 7);
}

// A budget of three ints is less than the four slots init(4) needs, so init fails and leaves
// capacity 0. A later push does nothing, and init(1) is refused as well.
TEST_F(ContainersTest, StaticQueueInitFailsWithinTheMemoryBudget) {
    StaticQueue<int> q;
    setMemoryBudget(3 * sizeof(int));
    EXPECT_FALSE(q.init(4));
    EXPECT_EQ(q.capacity(), 0u);
    q.push(1);  // nothing to push into, and no crash
    EXPECT_EQ(q.elements(), 0u);
    EXPECT_FALSE(q.init(1));
}

// pop only moves the stack pointer down. peek counts from 1 at the bottom and still returns an
// entry above the top; slots never filled, numbers beyond the capacity and 0 give nullptr.
TEST_F(ContainersTest, PointerStackPeekSeesPoppedEntriesAboveTheTop) {
    PointerStack<int> s;
    int a = 1, b = 2, c = 3;
    s.push(&a);
    s.push(&b);
    s.push(&c);
    EXPECT_EQ(s.sp(), 3);
    EXPECT_EQ(s.capacity(), 8);
    EXPECT_EQ(s.pop(), &c);
    EXPECT_EQ(s.peekTop(), &b);
    EXPECT_EQ(s.peek(3), &c);  // above the top, still there
    EXPECT_EQ(s.peek(4), nullptr);
    EXPECT_EQ(s.peek(9), nullptr);  // beyond the capacity
    EXPECT_EQ(s.peek(0), nullptr);
    s.pop();
    s.pop();
    // Popping an empty stack returns nullptr and leaves sp at 0.
    EXPECT_EQ(s.pop(), nullptr);
    EXPECT_EQ(s.sp(), 0);
}

// Capacity starts at 8 and has reached 32 after 20 pushes. With one allocation allowed, a fresh
// stack gets its first 8 slots but cannot grow. The ninth push is dropped and ECOUTOFMEMORY is
// recorded.
TEST_F(ContainersTest, PointerStackGrowsAndReportsOutOfMemory) {
    PointerStack<int> s;
    std::vector<int> v(20);
    for (int& x : v) s.push(&x);
    EXPECT_EQ(s.sp(), 20);
    EXPECT_EQ(s.capacity(), 32);
    EXPECT_EQ(s.peek(20), &v[19]);

    PointerStack<int> small;
    setAllocationsAllowed(1);
    for (int i = 0; i < 9; ++i) small.push(&v[0]);
    EXPECT_EQ(small.sp(), 8);
    EXPECT_EQ(small.getStatus(), ECOUTOFMEMORY);
}

// Appends its id to a shared log when destroyed, so a test can see which nodes a list freed and in
// what order. The log must outlive the node.
class CountingNode : public DoubleListNode {
  public:
    CountingNode(int id, std::vector<int>& log) : id_(id), log_(log) {}
    ~CountingNode() override { log_.push_back(id_); }
    int id_;
    std::vector<int>& log_;
};

TEST_F(ContainersTest, DoubleListWalksBothWaysAndDestroysFromTheTail) {
    std::vector<int> destroyed;
    {
        DoubleList list;
        for (int i = 1; i <= 3; ++i) list.append(std::make_unique<CountingNode>(i, destroyed));
        EXPECT_EQ(list.size(), 3u);
        std::vector<int> forward, backward;
        for (auto* n = list.first(); n; n = DoubleList::next(n))
            forward.push_back(static_cast<CountingNode*>(n)->id_);
        for (auto* n = list.last(); n; n = DoubleList::prev(n))
            backward.push_back(static_cast<CountingNode*>(n)->id_);
        EXPECT_EQ(forward, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(backward, (std::vector<int>{3, 2, 1}));
        // remove unlinks the middle node and destroys it at once, since the list owns it.
        list.remove(DoubleList::next(list.first()));
        EXPECT_EQ(destroyed, (std::vector<int>{2}));
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(DoubleList::next(list.first()), list.last());
        list.append(std::make_unique<CountingNode>(4, destroyed));
    }
    // At scope end the list holds 1, 3 and 4 and destroys them from the tail back: 4, 3, 1.
    EXPECT_EQ(destroyed, (std::vector<int>{2, 4, 3, 1}));
}

TEST_F(ContainersTest, DoubleListSwapExchangesNodesAndOwnership) {
    std::vector<int> destroyed;
    {
        DoubleList a;
        DoubleList b;
        a.append(std::make_unique<CountingNode>(1, destroyed));
        a.append(std::make_unique<CountingNode>(2, destroyed));
        b.append(std::make_unique<CountingNode>(3, destroyed));
        // swap exchanges the nodes, so each list then frees the nodes it received.
        a.swap(b);
        EXPECT_EQ(a.size(), 1u);
        EXPECT_EQ(b.size(), 2u);
        EXPECT_EQ(static_cast<CountingNode*>(a.first())->id_, 3);
        EXPECT_EQ(static_cast<CountingNode*>(b.last())->id_, 2);
        // done destroys the nodes b now holds, from the tail, while a keeps node 3 until its scope
        // ends.
        b.done();
        EXPECT_EQ(destroyed, (std::vector<int>{2, 1}));
    }
    EXPECT_EQ(destroyed, (std::vector<int>{2, 1, 3}));
}

// setBit(21) on a 20-bit set changes nothing, and bitIsSet(21) reads false. done may be called
// twice, and afterwards bitIsSet reports false.
TEST_F(ContainersTest, BitSetSetsClearsAndIgnoresOutOfRange) {
    BitSet bits;
    ASSERT_TRUE(bits.init(20));
    EXPECT_EQ(bits.maxBits(), 20u);
    bits.setBit(1);
    bits.setBit(20);
    bits.setBit(21);
    EXPECT_TRUE(bits.bitIsSet(1));
    EXPECT_TRUE(bits.bitIsSet(20));
    EXPECT_FALSE(bits.bitIsSet(21));
    EXPECT_FALSE(bits.bitIsSet(2));
    bits.clearBit(1);
    EXPECT_FALSE(bits.bitIsSet(1));
    bits.clearAll();
    EXPECT_FALSE(bits.bitIsSet(20));
    bits.done();
    bits.done();
    EXPECT_FALSE(bits.bitIsSet(20));
}

}  // namespace
}  // namespace vellor
