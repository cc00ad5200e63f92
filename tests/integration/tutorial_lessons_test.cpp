// The lesson loop: the lesson sequence on F7 and F8, the jump topic on F9, the index, the
// exercise hook on F2, and a reference to a topic without text.
#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

class TutorialLessons : public TutorialTest {
  protected:
    // The line a lesson of the fixture starts with.
    static std::string lessonLine(uint16_t topic) {
        return "This is lesson " + std::to_string(topic - 9) + ", topic " + std::to_string(topic) +
               ".";
    }
};

struct Way {
    const char* name;
    uint16_t topic;  // where the keys lead from the start topic (0: the index)
    std::vector<uint16_t> keys;
};

// The start topic 30 refers, in this order, to 31, 32, 40, 266 and 41.
std::vector<uint16_t> reference(int n) {
    std::vector<uint16_t> keys(static_cast<size_t>(n), TAB);
    keys.push_back(ENTER);
    return keys;
}

TEST_F(TutorialLessons, SequenceKeysTable) {
    const Way ways[] = {
        {"start topic", 30, {}},
        {"extra topic 1", 31, reference(1)},
        {"extra topic 2", 32, reference(2)},
        {"jump topic", 9, {F9}},
        {"first lesson", 10, {F8}},
        {"last lesson", 23, {F7}},
        {"a middle lesson", 15, {F8, F8, F8, F8, F8, F8}},
        {"outside the sequence", 40, reference(3)},
        {"low byte of the first lesson", 266, reference(4)},
        {"index", 0, {F1}},
    };
    struct Expect {
        uint16_t from, afterF7, afterF8;
    };
    const Expect table[] = {
        {30, 23, 10}, {31, 23, 10}, {32, 23, 10}, {9, 23, 10},     {10, 23, 11},
        {23, 22, 10}, {15, 14, 16}, {40, 40, 40}, {266, 266, 266}, {0, 0, 0},
    };
    for (const Expect& e : table) {
        const Way* way = nullptr;
        for (const Way& w : ways)
            if (w.topic == e.from) way = &w;
        ASSERT_NE(way, nullptr);
        for (const uint16_t key : {F7, F8}) {
            SCOPED_TRACE(std::string(way->name) + (key == F7 ? ", F7" : ", F8"));
            start();
            for (uint16_t k : way->keys) con->pushKey(k);
            // Checks where the keys lead before the key under test.
            ASSERT_FALSE(run());
            ASSERT_EQ(helpWindow.currentTopic(), e.from);
            start();
            for (uint16_t k : way->keys) con->pushKey(k);
            con->pushKey(key);
            ASSERT_FALSE(run());
            const uint16_t want = key == F7 ? e.afterF7 : e.afterF8;
            EXPECT_EQ(helpWindow.currentTopic(), want);
            if (want == 0) {
                expectIndexShown();
            } else if (want >= 10 && want <= 23) {
                expectTopicShown("Lesson " + std::to_string(want - 9), lessonLine(want));
            } else {
                EXPECT_TRUE(helpWindow.helpModeActive());
            }
        }
    }
}

TEST_F(TutorialLessons, LessonStepsGoOnTheHistory) {
    start();
    con->pushKeys({F8, F8, ESCAPE});
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 1", lessonLine(10));
    start();
    con->pushKeys({F8, F8, ESCAPE, ESCAPE});
    ASSERT_FALSE(run());
    expectTopicShown("Welcome", "Welcome to the test lessons.");
}

TEST_F(TutorialLessons, F9ShowsTheJumpTopicAndEscComesBack) {
    start();
    con->pushKey(F9);
    ASSERT_FALSE(run());
    expectTopicShown("Contents", "The contents of the test lessons.");
    start();
    con->pushKeys({F9, ESCAPE});
    ASSERT_FALSE(run());
    expectTopicShown("Welcome", "Welcome to the test lessons.");
}

TEST_F(TutorialLessons, IndexChoiceShowsThatTopic) {
    // The index lists 30, 9, 10, 11, 23, 31, 32, 40 down its column.
    start();
    con->pushKeys({F1, KEY_HOME, DOWNARROW, DOWNARROW, DOWNARROW, ENTER});
    ASSERT_FALSE(run());
    EXPECT_EQ(helpWindow.currentTopic(), 11);
    expectTopicShown("Lesson 2", lessonLine(11));
    // Esc from the index goes back to the topic the index was called from.
    start();
    con->pushKeys({F8, F1, ESCAPE});
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 1", lessonLine(10));
}

TEST_F(TutorialLessons, ReferenceToATopicWithoutTextStaysOnTheTopic) {
    // Topic 42 loses its text; topic 41 still refers to it.
    std::vector<uint8_t> bytes = readFile(fixture("tutorial.ovl"));
    ASSERT_GE(bytes.size(), HELPHEADERSIZE);
    const HelpHeader h = HelpHeader::fromBytes(
        std::span<const uint8_t, HELPHEADERSIZE>(bytes.data(), HELPHEADERSIZE));
    const size_t at = helpSectionInfo(h, HWFILEINDEX).offset + HELPINDEXRECSIZE * (42 - 1);
    ASSERT_LE(at + HELPINDEXRECSIZE, bytes.size());
    HelpIndexRec none;
    none.toBytes(std::span<uint8_t, HELPINDEXRECSIZE>(bytes.data() + at, HELPINDEXRECSIZE));
    writeHelpFile(bytes);

    start();
    for (uint16_t k : reference(5)) con->pushKey(k);  // to 41
    con->pushKeys({TAB, ENTER});
    ASSERT_FALSE(run());
    EXPECT_EQ(helpWindow.currentTopic(), 41);
    expectTopicShown("Broken", "See Void here.");
    EXPECT_GE(con->bells(), 1);
    // Esc still goes back where the user came from, not to a stray topic.
    start();
    for (uint16_t k : reference(5)) con->pushKey(k);
    con->pushKeys({TAB, ENTER, ESCAPE});
    ASSERT_FALSE(run());
    expectTopicShown("Welcome", "Welcome to the test lessons.");
}

TEST_F(TutorialLessons, F2ShowsTheNoExerciseNoticeAndReturnsToTheTopic) {
    start();
    con->pushKeys({F8, F8, F2});
    ASSERT_FALSE(run());
    // The window is erased; the notice stands centred: text area columns 21..61, rows 10..13.
    EXPECT_EQ(text(kFrameTop, 60, 12), std::string(12, ' '));
    EXPECT_EQ(ch(9, 20), 0xD5);
    EXPECT_EQ(ch(9, 62), 0xB8);
    EXPECT_EQ(ch(14, 20), 0xD4);
    EXPECT_EQ(ch(14, 62), 0xBE);
    EXPECT_EQ(text(10, 21, 41), std::string(41, ' '));
    EXPECT_EQ(text(11, 21, 41), " No exercise is available for this topic ");
    EXPECT_EQ(text(12, 21, 41), " Press any key when ready." + std::string(15, ' '));
    EXPECT_EQ(text(13, 21, 41), std::string(41, ' '));
    EXPECT_EQ(attr(11, 22), 0x1E);
    EXPECT_EQ(ch(15, 22), 0xB0);  // light shadow below
    EXPECT_EQ(ch(11, 63), 0xB0);  // and right
    // With the window erased the sprite shows again at its resting place; then it goes to
    // the middle of the notice, which covers it.
    EXPECT_TRUE(std::ranges::any_of(con->frames, [](const Screen& s) {
        const auto p = spriteOn(s);
        return p && *p == Place{40, 12} && chOf(s, kFrameTop, kFrameLeft) == ' ';
    }));
    EXPECT_EQ(theSprite.soX, 40);
    EXPECT_EQ(theSprite.soY, 11);
    EXPECT_FALSE(spriteOn(con->frames.back()).has_value());

    for (const uint16_t key : {KEY_X, ENTER, ESCAPE, F10}) {
        start();
        con->pushKeys({F8, F8, F2, key});
        ASSERT_FALSE(run());
        expectTopicShown("Lesson 2", lessonLine(11));
        EXPECT_FALSE(screenHas("No exercise"));
    }
    // A click answers it too, with a mouse.
    start();
    con->pushKeys({F8, F8, F2});
    con->pushClick(5, 5, LEFTBUTTON);
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 2", lessonLine(11));
}

}  // namespace
}  // namespace vellor::testing
