/*
 * Moves the sprite directly on the screen. It saves the six cells under it, writes its glyph, and
 * writes the saved cells back before each step. move glides in single-cell steps, diagonal steps
 * first and then straight ones, inside a full-screen window opened only for the glide. init must
 * come before draw, since draw and erase rely on the position and the saved cells.
 */
#include "app/sprite.h"

#include <cstdlib>
#include <memory>

#include "app/stop.h"
#include "platform/colorset.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/strings.h"

namespace vellor {

SpriteObject theSprite;

void resetSpriteForTests() {
    theSprite.soWindow.done();
    std::destroy_at(&theSprite);
    std::construct_at(&theSprite);
}

namespace {
const std::string kUpper = "\xD5\xCD\xB8";
const std::string kLower = "\xD4\xCD\xBE";
}  // namespace

void fixX(uint16_t& x) {
    // SOMAXX is 78, so the three-cell box ends at column 80; SOMAXY is 24, so its lower row ends
    // at row 25.
    if (x < SOMINX) x = SOMINX;
    if (x > SOMAXX) x = SOMAXX;
}

void fixY(uint16_t& y) {
    if (y < SOMINY) y = SOMINY;
    if (y > SOMAXY) y = SOMAXY;
}

void SpriteObject::init() {
    soX = 1;
    soY = 1;
    fixY(soY);
    soStr1 = soStr2 = std::string(3, ' ');
    soAtt1 = soAtt2 = std::string(3, static_cast<char>(YELLOWONBLUE));
    soDisplayed = false;
    lastSteps_ = 0;
}

void SpriteObject::saveCells() {
    fastRead(3, soY, soX, soStr1);
    fastRead(3, soY + 1, soX, soStr2);
    readAttribute(3, soY, soX, soAtt1);
    readAttribute(3, soY + 1, soX, soAtt2);
}

void SpriteObject::writeGlyph() {
    // Monochrome screens get the grey-on-black attribute instead of yellow on blue.
    const char a = static_cast<char>(useColor() ? YELLOWONBLUE : LTGRAYONBLACK);
    fastWriteAttr(kUpper, soY, soX, std::string(3, a));
    fastWriteAttr(kLower, soY + 1, soX, std::string(3, a));
}

void SpriteObject::draw() {
    saveCells();
    writeGlyph();
    soDisplayed = true;
}

void SpriteObject::erase() {
    fastWriteAttr(soStr1, soY, soX, soAtt1);
    fastWriteAttr(soStr2, soY + 1, soX, soAtt2);
    soDisplayed = false;
}

void SpriteObject::moveStep(int sx, int sy) {
    delay(20);
    // Each step waits, restores the old cells, moves, and saves the new cells before drawing, so
    // the saved cells never hold the sprite's own glyph.
    soWindow.activateWrite();
    fastWriteAttr(soStr1, soY, soX, soAtt1);
    fastWriteAttr(soStr2, soY + 1, soX, soAtt2);
    soX = static_cast<uint16_t>(soX + sx);
    soY = static_cast<uint16_t>(soY + sy);
    saveCells();
    writeGlyph();
    soWindow.deactivateWrite();
    ++lastSteps_;
}

void SpriteObject::move(uint16_t x, uint16_t y) {
    lastSteps_ = 0;
    // A hidden sprite keeps its position, and lastMoveSteps then reports 0.
    if (!soDisplayed) return;
    fixX(x);
    fixY(y);
    const int dx = static_cast<int>(x) - soX;
    const int dy = static_cast<int>(y) - soY;
    int sx = dx > 0 ? 1 : -1;
    int sy = dy > 0 ? 1 : -1;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    // From (1,1) to (40,12): dx is 39 and dy is 11, giving 11 diagonal steps and 28 horizontal
    // ones, 39 in all. When dx is 0 its sign of -1 is unused, because the straight phase zeroes
    // that axis.
    const int diagonal = adx < ady ? adx : ady;
    const int straight = std::abs(adx - ady);
    if (!soWindow.initCustom(1, 1, 80, 25, standardColorSet, 0)) {
        stopAtOnce("Sprite window failed  " + longToStr(initStatus));
    }
    for (int i = 0; i < diagonal; ++i) moveStep(sx, sy);
    if (straight > 0) {
        if (adx > ady) {
            sy = 0;
        } else {
            sx = 0;
        }
        for (int i = 0; i < straight; ++i) moveStep(sx, sy);
    }
    soWindow.done();
}

}  // namespace vellor
