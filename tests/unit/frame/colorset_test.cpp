/*
 * Pins the colour constants and the standard ColorSet to fixed bytes: named attributes are checked
 * one by one, and the whole standard set is compared with a 62-byte image plus three field
 * offsets.
 */
#include "platform/colorset.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace vellor {
namespace {

TEST(ColorSetTest, NamedAttributesAreBackgroundTimesSixteenPlusForeground) {
    EXPECT_EQ(YELLOWONBLUE, 0x1E);
    EXPECT_EQ(BLACKONLTGRAY, 0x70);
    EXPECT_EQ(WHITEONBLACK, 0x0F);
    EXPECT_EQ(BLACKONBLACK, 0x00);
    EXPECT_EQ(WHITEONLTGRAY, 0x7F);
    EXPECT_EQ(LTMAGENTAONBROWN, 6 * 16 + 13);
}

TEST(ColorSetTest, StandardSetByteImage) {
    const uint8_t want[62] = {0x1E, 0x07, 0x1E, 0x0F, 0x13, 0x07, 0x30, 0x70, 0x08, 0x0F, 0x4F,
                              0x70, 0x30, 0x07, 0x30, 0x07, 0x30, 0x07, 0x1E, 0x07, 0x31, 0x0F,
                              0x17, 0x07, 0x13, 0x07, 0x03, 0x07, 0x30, 0x70, 0x3E, 0x0F, 0x5F,
                              0x70, 0x31, 0x0F, 0x31, 0x0F, 0x31, 0x0F, 0x3E, 0x70, 0x17, 0x07,
                              0x1F, 0x0F, 0x1F, 0x0F, 0x3F, 0x70, 0x1B, 0x07, 0x1C, 0x07, 0x13,
                              0x07, 0x1F, 0x0F, 0x5F, 0x70, 0x4F, 0x0F};
    // The static_assert breaks the build if the struct changes size, so the memcmp never reads
    // past either object; the offsets then pin where fields sit, not just the total.
    static_assert(sizeof(ColorSet) == sizeof(want));
    EXPECT_EQ(std::memcmp(&standardColorSet, want, sizeof(want)), 0);
    EXPECT_EQ(offsetof(ColorSet, frameColor), 4u);
    EXPECT_EQ(offsetof(ColorSet, scrollBarColor), 24u);
    EXPECT_EQ(offsetof(ColorSet, mouseMono), 61u);
}

}  // namespace
}  // namespace vellor
