/*
 * Tests the sprite, a two-row, three-column box: drawing it over screen cells, moving it, and
 * giving back the cells it covered. A move first steps diagonally, then straight, takes one step
 * per unit of the larger distance and 20 ms of console time per step, and keeps the box within
 * columns 1 to 78 and rows 1 to 24. A hidden sprite does not move.
 */
#include "app/sprite.h"

#include "app_test_support.h"
#include "platform/crt.h"

namespace vellor::testing {
namespace {

class SpriteTest : public AppTest {};

TEST_F(SpriteTest, GlidesDiagonallyThenStraightKeepingWhatItCovers) {
    fastWrite("C>", 1, 1, 0x07);
    theSprite.draw();
    EXPECT_EQ(ch(1, 1), 0xD5);
    EXPECT_EQ(ch(1, 2), 0xCD);
    EXPECT_EQ(ch(1, 3), 0xB8);
    EXPECT_EQ(ch(2, 1), 0xD4);
    EXPECT_EQ(ch(2, 3), 0xBE);
    EXPECT_EQ(attr(1, 1), 0x1E);

    const uint64_t before = con->nowMs();
    theSprite.move(40, 12);
    // From (1, 1) to (40, 12) the larger distance is 39, so 39 steps and 39 x 20 ms on the console
    // clock.
    EXPECT_EQ(theSprite.lastMoveSteps(), 39);
    EXPECT_EQ(con->nowMs() - before, 39u * 20u);
    EXPECT_EQ(theSprite.soX, 40);
    EXPECT_EQ(theSprite.soY, 12);
    // The prompt under the start place is back with its own attribute.
    EXPECT_EQ(rowText(1, 1, 3), "C> ");
    EXPECT_EQ(attr(1, 1), 0x07);
    EXPECT_EQ(ch(12, 40), 0xD5);
    EXPECT_EQ(ch(13, 42), 0xBE);

    theSprite.erase();
    EXPECT_FALSE(theSprite.soDisplayed);
    EXPECT_EQ(rowText(12, 40, 3), std::string(3, ' '));
}

// From (5, 5) the target (80, 25) is held to (78, 24), the last place where the box fits: 19
// diagonal steps and 54 straight make 73; the target (0, 0) is held to (1, 1), 4 diagonal steps.
TEST_F(SpriteTest, PathsAndBounds) {
    struct Case {
        uint16_t fromX, fromY, toX, toY;
        uint16_t endX, endY;
        int steps;
    };
    const Case cases[] = {
        {1, 1, 40, 12, 40, 12, 39},  // 11 diagonal, 28 straight
        {40, 12, 41, 9, 41, 9, 3},   // one diagonal, two up
        {5, 5, 0, 0, 1, 1, 4},       // below the bounds
        {5, 5, 80, 25, 78, 24, 73},  // above the bounds
        {7, 7, 7, 7, 7, 7, 0},       // no step, no delay
    };
    for (const Case& c : cases) {
        // init before each case, so no place or saved cells carry over from the case before.
        theSprite.init();
        theSprite.soX = c.fromX;
        theSprite.soY = c.fromY;
        theSprite.draw();
        const uint64_t before = con->nowMs();
        theSprite.move(c.toX, c.toY);
        EXPECT_EQ(theSprite.soX, c.endX);
        EXPECT_EQ(theSprite.soY, c.endY);
        EXPECT_EQ(theSprite.lastMoveSteps(), c.steps);
        EXPECT_EQ(con->nowMs() - before, static_cast<uint64_t>(c.steps) * 20u);
        theSprite.erase();
    }
}

TEST_F(SpriteTest, FirstStepIsDiagonalTowardsTheTarget) {
    theSprite.soX = 40;
    theSprite.soY = 12;
    theSprite.draw();
    // The first step goes to (41, 11), then two straight steps up to row 9.
    theSprite.move(41, 9);
    // After the whole move, the cells of the intermediate place (41, 11) are clean again.
    EXPECT_EQ(rowText(11, 41, 3), std::string(3, ' '));
    EXPECT_EQ(ch(9, 41), 0xD5);
}

TEST_F(SpriteTest, MoveWhileHiddenChangesNothing) {
    // Hidden from the start at (1, 1), the sprite neither moves nor spends time; after draw and
    // erase it is hidden again and the clock stays at 0.
    theSprite.move(40, 12);
    EXPECT_EQ(theSprite.soX, 1);
    EXPECT_EQ(theSprite.soY, 1);
    theSprite.draw();
    theSprite.erase();
    theSprite.move(40, 12);
    EXPECT_EQ(theSprite.soX, 1);
    EXPECT_EQ(con->nowMs(), 0u);
}

TEST_F(SpriteTest, MonochromeGlyphAndSavedAttributes) {
    // In monochrome the box is drawn with attribute 0x07, while the saved cells keep their own
    // attribute 0x70 and come back with it after the move.
    start(/*color=*/false);
    fastWrite("AB", 1, 1, 0x70);
    theSprite.draw();
    EXPECT_EQ(attr(1, 1), 0x07);
    EXPECT_EQ(attr(2, 2), 0x07);
    theSprite.move(3, 1);
    EXPECT_EQ(rowText(1, 1, 2), "AB");
    EXPECT_EQ(attr(1, 1), 0x70);
    EXPECT_EQ(attr(1, 3), 0x07);
}

}  // namespace
}  // namespace vellor::testing
