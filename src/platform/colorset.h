// Colour names for text attributes and the colour set: one colour and one monochrome attribute
// for every visual element, copied by windows, frames and lists when they are built.
#pragma once

#include <cstdint>

namespace vellor {

// Colour numbers of the attribute byte (foreground 0..15, background 0..7).
inline constexpr uint8_t BLACK = 0;
// Values 0..7 can also be backgrounds. textBackground keeps only the low three bits, so 9 would
// become 1.
inline constexpr uint8_t BLUE = 1;
inline constexpr uint8_t GREEN = 2;
inline constexpr uint8_t CYAN = 3;
inline constexpr uint8_t RED = 4;
inline constexpr uint8_t MAGENTA = 5;
inline constexpr uint8_t BROWN = 6;
inline constexpr uint8_t LTGRAY = 7;
// From 8 on, bit 3 is set, so these fit only the foreground nibble. textColor keeps c & 0x0F and
// turns any value above 15 into the blink bit 0x80.
inline constexpr uint8_t DKGRAY = 8;
inline constexpr uint8_t LTBLUE = 9;
inline constexpr uint8_t LTGREEN = 10;
inline constexpr uint8_t LTCYAN = 11;
inline constexpr uint8_t LTRED = 12;
inline constexpr uint8_t LTMAGENTA = 13;
// colorMap maps foregrounds 14 and 15 on a background of 0 or 1 to 0x0F, and foreground 1 to 0x01.
inline constexpr uint8_t YELLOW = 14;
inline constexpr uint8_t WHITE = 15;

// Every foreground on every dark background: value background * 16 + foreground.
inline constexpr uint8_t BLACKONBLACK = 0x00;
// For example, 0 * 16 + 1 = 0x01, and colorMap keeps it as 0x01.
inline constexpr uint8_t BLUEONBLACK = 0x01;
inline constexpr uint8_t GREENONBLACK = 0x02;
inline constexpr uint8_t CYANONBLACK = 0x03;
inline constexpr uint8_t REDONBLACK = 0x04;
inline constexpr uint8_t MAGENTAONBLACK = 0x05;
inline constexpr uint8_t BROWNONBLACK = 0x06;
inline constexpr uint8_t LTGRAYONBLACK = 0x07;
inline constexpr uint8_t DKGRAYONBLACK = 0x08;
inline constexpr uint8_t LTBLUEONBLACK = 0x09;
inline constexpr uint8_t LTGREENONBLACK = 0x0A;
// colorMap maps foregrounds 2..13 on a background of 0 or 1 to 0x07, so this one gives 0x07.
inline constexpr uint8_t LTCYANONBLACK = 0x0B;
inline constexpr uint8_t LTREDONBLACK = 0x0C;
inline constexpr uint8_t LTMAGENTAONBLACK = 0x0D;
inline constexpr uint8_t YELLOWONBLACK = 0x0E;
// Foreground 15 on background 0; colorMap gives 0x0F.
inline constexpr uint8_t WHITEONBLACK = 0x0F;
// Foreground 0 on background 1; colorMap gives 0x70, while black on black gives 0x00.
inline constexpr uint8_t BLACKONBLUE = 0x10;
inline constexpr uint8_t BLUEONBLUE = 0x11;
inline constexpr uint8_t GREENONBLUE = 0x12;
inline constexpr uint8_t CYANONBLUE = 0x13;
inline constexpr uint8_t REDONBLUE = 0x14;
inline constexpr uint8_t MAGENTAONBLUE = 0x15;
inline constexpr uint8_t BROWNONBLUE = 0x16;
inline constexpr uint8_t LTGRAYONBLUE = 0x17;
inline constexpr uint8_t DKGRAYONBLUE = 0x18;
inline constexpr uint8_t LTBLUEONBLUE = 0x19;
inline constexpr uint8_t LTGREENONBLUE = 0x1A;
inline constexpr uint8_t LTCYANONBLUE = 0x1B;
inline constexpr uint8_t LTREDONBLUE = 0x1C;
inline constexpr uint8_t LTMAGENTAONBLUE = 0x1D;
inline constexpr uint8_t YELLOWONBLUE = 0x1E;
// For example, 1 * 16 + 15 = 0x1F.
inline constexpr uint8_t WHITEONBLUE = 0x1F;
// From background 2 on, colorMap gives 0x70 whatever the foreground.
inline constexpr uint8_t BLACKONGREEN = 0x20;
inline constexpr uint8_t BLUEONGREEN = 0x21;
inline constexpr uint8_t GREENONGREEN = 0x22;
inline constexpr uint8_t CYANONGREEN = 0x23;
inline constexpr uint8_t REDONGREEN = 0x24;
inline constexpr uint8_t MAGENTAONGREEN = 0x25;
inline constexpr uint8_t BROWNONGREEN = 0x26;
inline constexpr uint8_t LTGRAYONGREEN = 0x27;
inline constexpr uint8_t DKGRAYONGREEN = 0x28;
inline constexpr uint8_t LTBLUEONGREEN = 0x29;
inline constexpr uint8_t LTGREENONGREEN = 0x2A;
inline constexpr uint8_t LTCYANONGREEN = 0x2B;
inline constexpr uint8_t LTREDONGREEN = 0x2C;
inline constexpr uint8_t LTMAGENTAONGREEN = 0x2D;
inline constexpr uint8_t YELLOWONGREEN = 0x2E;
inline constexpr uint8_t WHITEONGREEN = 0x2F;
// Background 3: 3 * 16 + 0 = 0x30.
inline constexpr uint8_t BLACKONCYAN = 0x30;
inline constexpr uint8_t BLUEONCYAN = 0x31;
inline constexpr uint8_t GREENONCYAN = 0x32;
inline constexpr uint8_t CYANONCYAN = 0x33;
inline constexpr uint8_t REDONCYAN = 0x34;
inline constexpr uint8_t MAGENTAONCYAN = 0x35;
inline constexpr uint8_t BROWNONCYAN = 0x36;
inline constexpr uint8_t LTGRAYONCYAN = 0x37;
inline constexpr uint8_t DKGRAYONCYAN = 0x38;
inline constexpr uint8_t LTBLUEONCYAN = 0x39;
inline constexpr uint8_t LTGREENONCYAN = 0x3A;
inline constexpr uint8_t LTCYANONCYAN = 0x3B;
inline constexpr uint8_t LTREDONCYAN = 0x3C;
inline constexpr uint8_t LTMAGENTAONCYAN = 0x3D;
inline constexpr uint8_t YELLOWONCYAN = 0x3E;
inline constexpr uint8_t WHITEONCYAN = 0x3F;
inline constexpr uint8_t BLACKONRED = 0x40;
inline constexpr uint8_t BLUEONRED = 0x41;
inline constexpr uint8_t GREENONRED = 0x42;
inline constexpr uint8_t CYANONRED = 0x43;
inline constexpr uint8_t REDONRED = 0x44;
inline constexpr uint8_t MAGENTAONRED = 0x45;
inline constexpr uint8_t BROWNONRED = 0x46;
inline constexpr uint8_t LTGRAYONRED = 0x47;
inline constexpr uint8_t DKGRAYONRED = 0x48;
inline constexpr uint8_t LTBLUEONRED = 0x49;
inline constexpr uint8_t LTGREENONRED = 0x4A;
inline constexpr uint8_t LTCYANONRED = 0x4B;
inline constexpr uint8_t LTREDONRED = 0x4C;
inline constexpr uint8_t LTMAGENTAONRED = 0x4D;
inline constexpr uint8_t YELLOWONRED = 0x4E;
inline constexpr uint8_t WHITEONRED = 0x4F;
inline constexpr uint8_t BLACKONMAGENTA = 0x50;
inline constexpr uint8_t BLUEONMAGENTA = 0x51;
inline constexpr uint8_t GREENONMAGENTA = 0x52;
inline constexpr uint8_t CYANONMAGENTA = 0x53;
inline constexpr uint8_t REDONMAGENTA = 0x54;
inline constexpr uint8_t MAGENTAONMAGENTA = 0x55;
inline constexpr uint8_t BROWNONMAGENTA = 0x56;
inline constexpr uint8_t LTGRAYONMAGENTA = 0x57;
inline constexpr uint8_t DKGRAYONMAGENTA = 0x58;
inline constexpr uint8_t LTBLUEONMAGENTA = 0x59;
inline constexpr uint8_t LTGREENONMAGENTA = 0x5A;
inline constexpr uint8_t LTCYANONMAGENTA = 0x5B;
inline constexpr uint8_t LTREDONMAGENTA = 0x5C;
inline constexpr uint8_t LTMAGENTAONMAGENTA = 0x5D;
inline constexpr uint8_t YELLOWONMAGENTA = 0x5E;
inline constexpr uint8_t WHITEONMAGENTA = 0x5F;
inline constexpr uint8_t BLACKONBROWN = 0x60;
inline constexpr uint8_t BLUEONBROWN = 0x61;
inline constexpr uint8_t GREENONBROWN = 0x62;
inline constexpr uint8_t CYANONBROWN = 0x63;
inline constexpr uint8_t REDONBROWN = 0x64;
inline constexpr uint8_t MAGENTAONBROWN = 0x65;
inline constexpr uint8_t BROWNONBROWN = 0x66;
inline constexpr uint8_t LTGRAYONBROWN = 0x67;
inline constexpr uint8_t DKGRAYONBROWN = 0x68;
inline constexpr uint8_t LTBLUEONBROWN = 0x69;
inline constexpr uint8_t LTGREENONBROWN = 0x6A;
inline constexpr uint8_t LTCYANONBROWN = 0x6B;
inline constexpr uint8_t LTREDONBROWN = 0x6C;
inline constexpr uint8_t LTMAGENTAONBROWN = 0x6D;
inline constexpr uint8_t YELLOWONBROWN = 0x6E;
inline constexpr uint8_t WHITEONBROWN = 0x6F;
// The last background row. Nothing goes above 0x7F, since bit 7 is the blink bit that textColor
// sets and colorMap keeps.
inline constexpr uint8_t BLACKONLTGRAY = 0x70;
inline constexpr uint8_t BLUEONLTGRAY = 0x71;
inline constexpr uint8_t GREENONLTGRAY = 0x72;
inline constexpr uint8_t CYANONLTGRAY = 0x73;
inline constexpr uint8_t REDONLTGRAY = 0x74;
inline constexpr uint8_t MAGENTAONLTGRAY = 0x75;
inline constexpr uint8_t BROWNONLTGRAY = 0x76;
inline constexpr uint8_t LTGRAYONLTGRAY = 0x77;
inline constexpr uint8_t DKGRAYONLTGRAY = 0x78;
inline constexpr uint8_t LTBLUEONLTGRAY = 0x79;
inline constexpr uint8_t LTGREENONLTGRAY = 0x7A;
inline constexpr uint8_t LTCYANONLTGRAY = 0x7B;
inline constexpr uint8_t LTREDONLTGRAY = 0x7C;
inline constexpr uint8_t LTMAGENTAONLTGRAY = 0x7D;
inline constexpr uint8_t YELLOWONLTGRAY = 0x7E;
// The largest value here: 7 * 16 + 15 = 0x7F.
inline constexpr uint8_t WHITEONLTGRAY = 0x7F;

// 31 attribute pairs, colour before mono, in this order (the byte image of a set).
struct ColorSet {
    // Each element is a colour attribute followed by its monochrome attribute. A pair fits
    // colorMono, which returns the first when useColor() holds and the second otherwise.
    uint8_t textColor = 0;
    // mapMono replaces a mono value equal to AUTOMAPMONO with colorMap of the colour attribute.
    uint8_t textMono = 0;
    uint8_t ctrlColor = 0;
    uint8_t ctrlMono = 0;
    uint8_t frameColor = 0;
    uint8_t frameMono = 0;
    uint8_t headerColor = 0;
    uint8_t headerMono = 0;
    // Both members default to 0, as every field does, so a default-built ColorSet is black on
    // black throughout.
    uint8_t shadowColor = 0;
    uint8_t shadowMono = 0;
    uint8_t highlightColor = 0;
    uint8_t highlightMono = 0;
    uint8_t promptColor = 0;
    uint8_t promptMono = 0;
    uint8_t selPromptColor = 0;
    uint8_t selPromptMono = 0;
    uint8_t proPromptColor = 0;
    uint8_t proPromptMono = 0;
    uint8_t fieldColor = 0;
    uint8_t fieldMono = 0;
    uint8_t selFieldColor = 0;
    uint8_t selFieldMono = 0;
    uint8_t proFieldColor = 0;
    uint8_t proFieldMono = 0;
    // Like every pair, the colour value comes first in memory, at an even offset, and the mono
    // value follows.
    uint8_t scrollBarColor = 0;
    uint8_t scrollBarMono = 0;
    uint8_t sliderColor = 0;
    uint8_t sliderMono = 0;
    uint8_t hotSpotColor = 0;
    uint8_t hotSpotMono = 0;
    uint8_t blockColor = 0;
    uint8_t blockMono = 0;
    uint8_t markerColor = 0;
    uint8_t markerMono = 0;
    uint8_t delimColor = 0;
    uint8_t delimMono = 0;
    uint8_t selDelimColor = 0;
    uint8_t selDelimMono = 0;
    uint8_t proDelimColor = 0;
    uint8_t proDelimMono = 0;
    // The order of declaration is the order in which an aggregate initializer such as
    // standardColorSet fills the fields, so the pairs must not be reordered.
    uint8_t selItemColor = 0;
    uint8_t selItemMono = 0;
    uint8_t proItemColor = 0;
    uint8_t proItemMono = 0;
    uint8_t highItemColor = 0;
    uint8_t highItemMono = 0;
    uint8_t altItemColor = 0;
    uint8_t altItemMono = 0;
    uint8_t altSelItemColor = 0;
    uint8_t altSelItemMono = 0;
    // The three pairs from here on are kept apart by their letters A, B and C only.
    uint8_t flexAHelpColor = 0;
    uint8_t flexAHelpMono = 0;
    uint8_t flexBHelpColor = 0;
    uint8_t flexBHelpMono = 0;
    uint8_t flexCHelpColor = 0;
    uint8_t flexCHelpMono = 0;
    uint8_t unselXrefColor = 0;
    uint8_t unselXrefMono = 0;
    uint8_t selXrefColor = 0;
    uint8_t selXrefMono = 0;
    // The last pair, at offsets 60 and 61.
    uint8_t mouseColor = 0;
    uint8_t mouseMono = 0;
};
// 31 one-byte pairs with no padding, so the byte image holds exactly the fields in declaration
// order.
static_assert(sizeof(ColorSet) == 62);

// The program's one colour set.
inline constexpr ColorSet standardColorSet{
    YELLOWONBLUE, LTGRAYONBLACK, YELLOWONBLUE,   WHITEONBLACK,  CYANONBLUE,     LTGRAYONBLACK,
    BLACKONCYAN,  BLACKONLTGRAY, DKGRAYONBLACK,  WHITEONBLACK,  WHITEONRED,     BLACKONLTGRAY,
    BLACKONCYAN,  LTGRAYONBLACK, BLACKONCYAN,    LTGRAYONBLACK, BLACKONCYAN,    LTGRAYONBLACK,
    YELLOWONBLUE, LTGRAYONBLACK, BLUEONCYAN,     WHITEONBLACK,  LTGRAYONBLUE,   LTGRAYONBLACK,
    CYANONBLUE,   LTGRAYONBLACK, CYANONBLACK,    LTGRAYONBLACK, BLACKONCYAN,    BLACKONLTGRAY,
    YELLOWONCYAN, WHITEONBLACK,  WHITEONMAGENTA, BLACKONLTGRAY, BLUEONCYAN,     WHITEONBLACK,
    BLUEONCYAN,   WHITEONBLACK,  BLUEONCYAN,     WHITEONBLACK,  YELLOWONCYAN,   BLACKONLTGRAY,
    LTGRAYONBLUE, LTGRAYONBLACK, WHITEONBLUE,    WHITEONBLACK,  WHITEONBLUE,    WHITEONBLACK,
    WHITEONCYAN,  BLACKONLTGRAY, LTCYANONBLUE,   LTGRAYONBLACK, LTREDONBLUE,    LTGRAYONBLACK,
    CYANONBLUE,   LTGRAYONBLACK, WHITEONBLUE,    WHITEONBLACK,  WHITEONMAGENTA, BLACKONLTGRAY,
    WHITEONRED,   WHITEONBLACK,
};

}  // namespace vellor
