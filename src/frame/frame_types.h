// Shared vocabulary of frames: border positions, frame character sets, header position codes,
// hot codes, scroll bar flags, and the small drawing helpers every frame part uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/memory.h"

namespace vellor {

// Positions of the eight border characters (FRAMECHARTYPE); corners 0..3, edges 4..7.
using FrameCharType = uint8_t;
using FrameCornerType = uint8_t;
using FrameEdgeType = uint8_t;
inline constexpr FrameCharType FRTL = 0;
inline constexpr FrameCharType FRBL = 1;
inline constexpr FrameCharType FRTR = 2;
inline constexpr FrameCharType FRBR = 3;
inline constexpr FrameCharType FRTT = 4;
inline constexpr FrameCharType FRBB = 5;
inline constexpr FrameCharType FRLL = 6;
inline constexpr FrameCharType FRRR = 7;

// Where a screen point lies against a frame: the eight border positions or one of these.
using FramePosType = uint8_t;
inline constexpr FramePosType FRINSIDEACTIVE = 8;
inline constexpr FramePosType FRINSIDEFRAME = 9;
inline constexpr FramePosType FROUTSIDEFRAME = 10;

inline constexpr uint8_t NOFRAMECHAR = 0xFF;  // nothing is drawn at that border position
using FrameArray = std::array<uint8_t, 8>;

// Run-time changeable character sets.
extern FrameArray defWindowFrame;  // single vertical, double horizontal lines
extern FrameArray noWindowFrame;   // no border at all

using ArrowDirections = uint8_t;
inline constexpr ArrowDirections ARROWLEFT = 0;
inline constexpr ArrowDirections ARROWRIGHT = 1;
inline constexpr ArrowDirections ARROWUP = 2;
inline constexpr ArrowDirections ARROWDOWN = 3;
using ArrowArray = std::array<uint8_t, 4>;
extern ArrowArray defArrows;

// Puts the character sets above back to their start values (tests).
void resetFrameGlobalsForTests();

// Header placement codes (HEADERPOSTYPE).
using HeaderPosType = uint8_t;
inline constexpr HeaderPosType HECUSTOM = 0;
inline constexpr HeaderPosType HESPAN = 1;
inline constexpr HeaderPosType HETL = 2;
inline constexpr HeaderPosType HETC = 3;
inline constexpr HeaderPosType HETR = 4;
inline constexpr HeaderPosType HEBL = 5;
inline constexpr HeaderPosType HEBC = 6;
inline constexpr HeaderPosType HEBR = 7;

inline constexpr uint8_t HEDISABLED = 0x01;

// Hot codes reported for a point inside a hot region.
inline constexpr uint8_t HSNONE = 0;
inline constexpr uint8_t HSDECV = 1;
inline constexpr uint8_t HSINCV = 2;
inline constexpr uint8_t HSDECH = 3;
inline constexpr uint8_t HSINCH = 4;
inline constexpr uint8_t HSBAR = 5;
inline constexpr uint8_t HSSPOT = 6;
inline constexpr uint8_t HSREGION0 = 7;
inline constexpr uint8_t HSREGION1 = 8;
inline constexpr uint8_t HSREGION2 = 9;
inline constexpr uint8_t HSREGION3 = 10;
inline constexpr uint8_t HSREGION4 = 11;
inline constexpr uint8_t HSREGION5 = 12;
inline constexpr uint8_t HSREGION6 = 13;
inline constexpr uint8_t HSREGION7 = 14;
inline constexpr uint8_t HSREGION8 = 15;
inline constexpr uint8_t HSREGION9 = 16;

// Scroll bar flags.
inline constexpr uint8_t SBVERTICAL = 0x01;
inline constexpr uint8_t SBVISIBLE = 0x02;
inline constexpr uint8_t SBUSERINIT = 0x04;

// Shadow vocabulary; drawing follows from the shade character alone.
inline constexpr uint8_t SEETHRUCHAR = 0xFF;
enum ShadowDrawType : uint8_t { SHSEETHRU = 0, SHOVERWRITE = 1, SHNONE = 2 };
enum ShadowPosType : uint8_t { SHBR = 0, SHBL = 1 };

// Hides the mouse cursor for one drawing step and puts back the visibility it had.
class MouseHider {
  public:
    MouseHider();
    ~MouseHider();
    MouseHider(const MouseHider&) = delete;
    MouseHider& operator=(const MouseHider&) = delete;

  private:
    bool wasOn_ = false;
};

// Bytes taken from the checked allocator for one object, given back when the object goes.
class MemCharge {
  public:
    MemCharge() = default;
    MemCharge(const MemCharge&) = delete;
    MemCharge& operator=(const MemCharge&) = delete;
    ~MemCharge() { release(); }
    bool take(size_t bytes);  // false (and nothing taken) when the allocator refuses
    void release();
    size_t bytes() const { return bytes_; }
    void swap(MemCharge& other) noexcept { std::swap(bytes_, other.bytes_); }

  private:
    size_t bytes_ = 0;
};

// Builds a zeroed T whose own size is charged to the checked allocator (T has a MemCharge
// member `nodeCharge`); nullptr when the allocator refuses.
template <class T>
std::unique_ptr<T> allocChecked() {
    auto p = std::make_unique<T>();
    if (!p->nodeCharge.take(sizeof(T))) return nullptr;
    return p;
}

// Horizontal write at an absolute position, cut at the right edge of the output screen instead
// of running on into the next row; nothing for rows or columns off the screen.
void writeRowClipped(const std::string& st, int row, int col, uint8_t attr);
// Vertical write, cut at the bottom edge of the output screen.
void writeColumnClipped(const std::string& st, int row, int col, uint8_t attr);

}  // namespace vellor
