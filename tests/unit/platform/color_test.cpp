/*
 * Checks how a cell attribute is chosen between a colour and a monochrome value. useColor decides
 * from the current text mode, the adapter flag whichHerc and the global defColorChoice, and
 * colorMono returns one of its two arguments by that decision. The tests set these directly, or
 * let reinitCrt take the mode from a HeadlessConsole. mapMono and colorMap turn a colour attribute
 * into a mono one when asked to map automatically.
 */
#include "platform/colorset.h"
#include "platform/headless_console.h"
#include "platform_fixture.h"

namespace vellor {
namespace {

using ColorTest = PlatformTest;

// Each row sets the mode, the adapter and the choice together, so no row depends on the one
// before. The FORCE rows override what the mode alone would give: BW80 with FORCECOLOR yields
// colour.
TEST_F(ColorTest, UseColorFollowsTheModeTheAdapterAndTheChoice) {
    struct Case {
        int mode;
        uint8_t herc;
        ColorChoice choice;
        bool color;
    };
    const Case cases[] = {
        {BW40, 0, USEDEFAULT, false},          {CO40, 0, USEDEFAULT, true},
        {BW80, 0, USEDEFAULT, false},          {CO80, 0, USEDEFAULT, true},
        {MONO, 0, USEDEFAULT, false},          {MONO, HERCINCOLOR, USEDEFAULT, true},
        {BW80, 0, FORCECOLOR, true},           {CO80, 0, FORCEMONO, false},
        {MONO, HERCINCOLOR, FORCEMONO, false},
    };
    for (const Case& c : cases) {
        textMode(c.mode);
        whichHerc = c.herc;
        defColorChoice = c.choice;
        EXPECT_EQ(useColor(), c.color) << "mode " << c.mode << " choice " << int(c.choice);
        // colorMono takes its first argument only when useColor is true, so 0x1E comes back in the
        // colour rows and 0x07 in the others.
        EXPECT_EQ(colorMono(0x1E, 0x07), c.color ? 0x1E : 0x07);
    }
}

TEST_F(ColorTest, TheStandardSetResolvesToItsColourOrMonoColumn) {
    textMode(CO80);
    EXPECT_EQ(colorMono(standardColorSet.textColor, standardColorSet.textMono), 0x1E);
    EXPECT_EQ(colorMono(standardColorSet.headerColor, standardColorSet.headerMono), 0x30);
    textMode(MONO);
    EXPECT_EQ(colorMono(standardColorSet.textColor, standardColorSet.textMono), 0x07);
    EXPECT_EQ(colorMono(standardColorSet.headerColor, standardColorSet.headerMono), 0x70);
}

// reinitCrt picks the mode from the console installed by setConsole. A console built with false as
// its first argument yields MONO, and one built with true yields CO80.
TEST_F(ColorTest, ATerminalWithoutColoursIsAMonochromeAdapter) {
    HeadlessConsole mono(false, false);
    setConsole(&mono);
    reinitCrt();
    EXPECT_EQ(currentMode, MONO);
    EXPECT_FALSE(useColor());
    HeadlessConsole color(true, false);
    setConsole(&color);
    reinitCrt();
    EXPECT_EQ(currentMode, CO80);
    EXPECT_TRUE(useColor());
}

TEST_F(ColorTest, MapMonoKeepsMonoUnlessAutomatic) {
    EXPECT_EQ(mapMono(0x1E, 0x07), 0x07);
    // With AUTOMAPMONO as the mono value, the colour attribute is mapped instead. 0x1E gives 0x0F
    // and 0x4F gives 0x70, the same results colorMap gives in the table below.
    EXPECT_EQ(mapMono(0x1E, AUTOMAPMONO), 0x0F);
    EXPECT_EQ(mapMono(0x4F, AUTOMAPMONO), 0x70);
}

TEST_F(ColorTest, ColorMapTable) {
    struct Case {
        uint8_t color;
        uint8_t mono;
    };
    const Case cases[] = {
        {0x00, 0x00}, {0x10, 0x70}, {0x01, 0x01}, {0x11, 0x01}, {0x0E, 0x0F},
        {0x1F, 0x0F}, {0x07, 0x07}, {0x1B, 0x07}, {0x08, 0x07}, {0x30, 0x70},
        {0x4F, 0x70}, {0x7E, 0x70}, {0x9E, 0x8F}, {0x80, 0x80}, {0xCF, 0xF0},
    };
    for (const Case& c : cases) EXPECT_EQ(colorMap(c.color), c.mono) << std::hex << int(c.color);
}

}  // namespace
}  // namespace vellor
