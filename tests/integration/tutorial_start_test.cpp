// The start of a run: the sprite's glide from the prompt, the tutorial window with its frame,
// headers, scroll bar and shadow, and the first topic.
#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

class TutorialStart : public TutorialTest {};

TEST_F(TutorialStart, SpriteGlidesFromThePromptDiagonallyThenStraight) {
    start();
    ASSERT_FALSE(run());
    std::vector<Place> expected;
    for (int i = 1; i <= 12; ++i) expected.push_back({i, i});            // 11 diagonal steps
    for (int col = 13; col <= 40; ++col) expected.push_back({col, 12});  // 28 straight
    // Every step presents the place before it (the step's delay comes first); the last place
    // is covered by the opening window before the next presentation.
    std::vector<Place> path = spritePath();
    path.push_back({theSprite.soX, theSprite.soY});
    ASSERT_EQ(path.size(), 40u);
    EXPECT_EQ(path, expected);
    EXPECT_EQ(theSprite.soX, 40);
    EXPECT_EQ(theSprite.soY, 12);
    EXPECT_TRUE(theSprite.soDisplayed);

    // Covered at the start, the prompt stands again with its own attribute as soon as the
    // sprite has moved on.
    bool sawStart = false;
    for (const Screen& s : con->frames) {
        const auto p = spriteOn(s);
        if (p && *p == Place{1, 1}) {
            sawStart = true;
            EXPECT_EQ(chOf(s, 1, 1), 0xD5);
            EXPECT_EQ(attrOf(s, 1, 1), 0x1E);
            continue;
        }
        if (!sawStart) continue;
        EXPECT_EQ(chOf(s, 1, 1), 'C');
        EXPECT_EQ(chOf(s, 1, 2), '>');
        EXPECT_EQ(attrOf(s, 1, 1), 0x07);
        EXPECT_EQ(attrOf(s, 1, 2), 0x07);
        EXPECT_EQ(chOf(s, 1, 3), ' ');
        EXPECT_EQ(chOf(s, 2, 1), ' ');
    }
    EXPECT_TRUE(sawStart);
    // Each place shows the whole glyph in yellow on blue and nothing of the place before.
    for (const Screen& s : con->frames) {
        const auto p = spriteOn(s);
        if (!p || p->row < 2 || p->col < 2) continue;
        EXPECT_EQ(attrOf(s, p->row + 1, p->col + 2), 0x1E);
        EXPECT_NE(chOf(s, p->row - 1, p->col - 1), 0xD5) << *p;
    }
    // The window drawn afterwards covers the sprite's resting place.
    EXPECT_FALSE(spriteOn(con->frames.back()).has_value());
    EXPECT_EQ(text(1, 1, 3), "C> ");
}

TEST_F(TutorialStart, WindowFrameHeadersAndFirstTopic) {
    start();
    ASSERT_FALSE(run());
    EXPECT_EQ(helpWindow.currentTopic(), 30);
    EXPECT_TRUE(helpInstalled);

    // The frame: columns 7..72, rows 2..22, in cyan on blue.
    EXPECT_EQ(ch(kFrameTop, kFrameLeft), 0xD5);
    EXPECT_EQ(ch(kFrameTop, kFrameRight), 0xB8);
    EXPECT_EQ(ch(kFrameBottom, kFrameLeft), 0xD4);
    EXPECT_EQ(ch(kFrameBottom, kFrameRight), 0xBE);
    for (int r = kTextTop; r <= kTextBottom; ++r) {
        EXPECT_EQ(ch(r, kFrameLeft), 0xB3) << r;
        EXPECT_EQ(attr(r, kFrameLeft), 0x13) << r;
        EXPECT_EQ(ch(r, kFrameLeft - 1), ' ') << r;
    }
    EXPECT_EQ(attr(kFrameTop, kFrameLeft), 0x13);
    EXPECT_EQ(text(kFrameTop - 1, kFrameLeft, 66), std::string(66, ' '));  // nothing above
    EXPECT_EQ(ch(kFrameTop, kFrameRight + 1), ' ');

    // Headers in black on cyan: " ESC = Back " top left, " F10 = Quit " top right, the topic
    // name centred, " F1 = Index " bottom left, the page header bottom right.
    EXPECT_EQ(text(kFrameTop, 8, 12), " ESC = Back ");
    EXPECT_EQ(text(kFrameTop, 60, 12), " F10 = Quit ");
    EXPECT_EQ(text(kFrameBottom, 8, 12), " F1 = Index ");
    for (int c : {8, 19, 60, 71}) EXPECT_EQ(attr(kFrameTop, c), 0x30) << c;
    EXPECT_EQ(attr(kFrameBottom, 8), 0x30);
    EXPECT_EQ(ch(kFrameTop, 20), 0xCD);  // the border goes on right of the header
    const std::string top = row(kFrameTop);
    const size_t name = top.find(" Welcome ");
    ASSERT_NE(name, std::string::npos);
    const int left = static_cast<int>(name) + 1 - kTextLeft;  // border cells before the name
    const int right = kTextRight - (static_cast<int>(name) + 9);
    EXPECT_LE(std::abs(left - right), 1) << top;
    EXPECT_EQ(attr(kFrameTop, static_cast<int>(name) + 2), 0x30);
    // The text starts at its top: more lies only below.
    EXPECT_EQ(text(kFrameBottom, 53, 19), "         Page Down ");
    EXPECT_EQ(attr(kFrameBottom, 62), 0x30);

    // The topic's text, one blank column inside the frame, in yellow on blue.
    expectTopicShown("Welcome", "Welcome to the test lessons.");
    EXPECT_EQ(ch(kTextTop, kTextLeft), ' ');
    EXPECT_EQ(attr(kTextTop, kTextLeft + 1), 0x1E);
    EXPECT_EQ(topicLine(19, 16), "Welcome line 19.");

    // The vertical scroll bar on the right border: arrows at both ends, the slider at the top.
    EXPECT_EQ(attr(kTextTop, kFrameRight), 0x30);
    EXPECT_EQ(attr(kTextBottom, kFrameRight), 0x30);
    EXPECT_EQ(ch(kTextTop + 1, kFrameRight), ' ');
    EXPECT_EQ(attr(kTextTop + 1, kFrameRight), 0x03);
    EXPECT_EQ(ch(kTextTop + 5, kFrameRight), 0xDB);
    EXPECT_EQ(attr(kTextTop + 5, kFrameRight), 0x13);

    // The medium-shade shadow: two columns at the right from row 3, one row below from
    // column 9, both to row 23 and column 74.
    for (int c = kFrameLeft + 2; c <= kFrameRight + 2; ++c) {
        EXPECT_EQ(ch(kFrameBottom + 1, c), 0xB1) << c;
        EXPECT_EQ(attr(kFrameBottom + 1, c), 0x07) << c;
    }
    for (int r = kFrameTop + 1; r <= kFrameBottom + 1; ++r) {
        EXPECT_EQ(ch(r, kFrameRight + 1), 0xB1) << r;
        EXPECT_EQ(ch(r, kFrameRight + 2), 0xB1) << r;
    }
    EXPECT_EQ(ch(kFrameBottom + 1, kFrameLeft + 1), ' ');
    EXPECT_EQ(ch(kFrameTop, kFrameRight + 1), ' ');
    EXPECT_EQ(ch(kFrameBottom + 1, kFrameRight + 3), ' ');
    EXPECT_EQ(ch(kFrameBottom + 2, kFrameRight), ' ');
}

TEST_F(TutorialStart, IndexFrameHasItsOwnHeadersScrollBarAndLightShadow) {
    start();
    con->pushKey(F1);
    ASSERT_FALSE(run());
    expectIndexShown();
    EXPECT_EQ(text(kFrameTop, 8, 12), " ESC = Back ");
    EXPECT_EQ(text(kFrameTop, 60, 12), " F10 = Quit ");
    EXPECT_FALSE(rowHas(kFrameBottom, "F1 = Index"));
    EXPECT_FALSE(rowHas(kFrameBottom, "Page"));
    // The horizontal scroll bar on the bottom border, arrows in black on cyan.
    EXPECT_EQ(attr(kFrameBottom, kTextLeft), 0x30);
    EXPECT_EQ(attr(kFrameBottom, kTextRight), 0x30);
    for (int c = kFrameLeft + 2; c <= kFrameRight + 2; ++c)
        EXPECT_EQ(ch(kFrameBottom + 1, c), 0xB0) << c;
    for (int r = kFrameTop + 1; r <= kFrameBottom + 1; ++r)
        EXPECT_EQ(ch(r, kFrameRight + 1), 0xB0) << r;
    // The index lists the topic names, the first one chosen.
    EXPECT_TRUE(screenHas("Welcome"));
    EXPECT_TRUE(screenHas("Lesson 14"));
}

TEST_F(TutorialStart, MonochromeDisplayUsesTheMonoAttributes) {
    start(/*color=*/false);
    ASSERT_FALSE(run());
    EXPECT_EQ(attr(kTextTop, kTextLeft + 1), 0x07);
    EXPECT_EQ(attr(kFrameTop, 8), 0x70);
    bool sawSprite = false;
    for (const Screen& s : con->frames) {
        if (const auto p = spriteOn(s)) {
            sawSprite = true;
            EXPECT_EQ(attrOf(s, p->row, p->col), 0x07);
        }
    }
    EXPECT_TRUE(sawSprite);
}

}  // namespace
}  // namespace vellor::testing
