// The more indicator: a header in a window's main frame whose text shows, at fixed places,
// whether there is more to see above and below (" Page Up/Page Down "). The record keeps the
// header's index, where the parts lie in the header text and its own copies of the texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/frame.h"
#include "frame/frame_types.h"

namespace vellor {

inline constexpr uint8_t MOREMAXPART = 10;  // longest up, down or separator text

struct MoreRec {
    uint8_t hdrNum = 255;  // header of the main frame showing it; 255: none
    uint8_t upP = 0;       // 1-based positions in the header text
    uint8_t dnP = 0;
    uint8_t sepP = 0;
    char fillCh = ' ';  // shown in place of a part that does not apply
    std::unique_ptr<std::string> upStrP;
    std::unique_ptr<std::string> dnStrP;
    std::unique_ptr<std::string> sepStrP;
    std::unique_ptr<std::string> moreStrP;  // the whole header text as last written
    MemCharge charge;                       // the copies' bytes

    bool inUse() const { return hdrNum != 255 || moreStrP != nullptr; }
};

// Sets up mr on frame: a (still empty) header at headerPos, the texts and their positions.
// Returns 0, 18501 when a part does not lie inside moreStr, 10008 without memory. A record that
// was in use first has its old header disabled and its texts freed.
uint16_t pkInitMoreRec(MoreRec& mr, Frame& frame, const std::string& moreStr,
                       HeaderPosType headerPos, const std::string& upStr, const std::string& dnStr,
                       const std::string& sepStr, uint8_t upPos, uint8_t dnPos, uint8_t sepPos,
                       char fillCh);
// All zero, no header.
void pkClearMoreRec(MoreRec& mr);
// Frees the copies of the texts.
void pkDoneMoreRec(MoreRec& mr);

}  // namespace vellor
