#include "help/help_line_model.h"

namespace vellor {

namespace {

// The end, toggle, marker and break bytes; every other byte is a character.
bool isControl(uint8_t b) {
    constexpr unsigned kControlBytes = 1u << SECTENDMARK | 1u << ATTR1TOGGLE | 1u << ATTR2TOGGLE |
                                       1u << ATTR3TOGGLE | 1u << INDEXMARKER | 1u << XREFTOGGLE |
                                       1u << PAGEBRKMARK | 1u << LINEBRKMARK;
    return b < 32 && (kControlBytes >> b & 1u);
}

bool isToggle(uint8_t b) {
    return b == ATTR1TOGGLE || b == ATTR2TOGGLE || b == ATTR3TOGGLE || b == XREFTOGGLE;
}

}  // namespace

size_t plainRunEnd(const TopicText& text, size_t ofs) {
    while (ofs < text.size && !isControl(text.data[ofs])) ++ofs;
    return ofs;
}

bool ShLineRec::insideXref() const {
    for (int i = 1; i <= flexSp; ++i)
        if (flexStk[i] == XREFTOGGLE) return true;
    return false;
}

bool shToggle(ShLineRec& line, uint8_t code) {
    if (line.flexSp > 0 && line.flexStk[line.flexSp] == code) {
        --line.flexSp;
        return true;
    }
    if (line.flexSp < FLEXSTACKSIZE) {
        ++line.flexSp;
        line.flexStk[line.flexSp] = code;
        return true;
    }
    return false;
}

TextItem readItem(const TopicText& text, ShLineRec& pos) {
    TextItem item;
    size_t ofs = pos.textOfs;
    item.ofs = pos.textOfs;
    uint8_t b = text.at(ofs);
    item.byte = b;
    if (isToggle(b)) {
        item.kind = TextItemKind::Toggle;
        item.changed = shToggle(pos, b);
        ++ofs;
    } else if (b == INDEXMARKER) {
        // The two topic bytes are data whatever their values.
        item.kind = TextItemKind::Marker;
        item.target = static_cast<uint16_t>(text.at(ofs + 1) | (text.at(ofs + 2) << 8));
        ofs += 3;
    } else if (b == LINEBRKMARK || b == PAGEBRKMARK) {
        item.kind = TextItemKind::LineEnd;
        ++ofs;
    } else if (b == SECTENDMARK) {
        item.kind = TextItemKind::TextEnd;
    } else {
        item.kind = TextItemKind::Char;
        ++ofs;
    }
    // Offsets stay below NOLINE: the topic buffer is at most 65521 bytes, and a walk past its end
    // reads the end mark at once.
    pos.textOfs = static_cast<uint16_t>(ofs < text.size ? ofs : text.size);
    return item;
}

ShLineRec shFirstLineRec() {
    return ShLineRec{};
}

void shNextLine(const TopicText& text, const ShLineRec& line, ShLineRec& next) {
    ShLineRec pos = line;
    for (;;) {
        // Plain characters are most of a line: stepped over without reading them as items.
        pos.textOfs = static_cast<uint16_t>(plainRunEnd(text, pos.textOfs));
        TextItem item = readItem(text, pos);
        if (item.kind == TextItemKind::LineEnd) break;
        if (item.kind == TextItemKind::TextEnd) {
            pos.textOfs = NOLINE;
            break;
        }
    }
    next = pos;
}

void shPrevLine(const TopicText& text, const ShLineRec& line, ShLineRec& prev) {
    if (line.textOfs == 0) {
        prev.textOfs = NOLINE;
        return;
    }
    ShLineRec pos = line;
    // Now on the line break that ended the previous line.
    size_t ofs = static_cast<size_t>(pos.textOfs) - 1;
    while (ofs > 0) {
        --ofs;
        uint8_t b = text.at(ofs);
        if (b == ATTR1TOGGLE || b == ATTR2TOGGLE || b == ATTR3TOGGLE) {
            // Walking back over a toggle undoes it.
            shToggle(pos, b);
        } else if (b == XREFTOGGLE) {
            shToggle(pos, b);
            // An opening toggle has the topic number of its marker right before it.
            if (pos.topCode() != XREFTOGGLE) ofs = ofs >= 2 ? ofs - 2 : 0;
        } else if (b == LINEBRKMARK || b == PAGEBRKMARK) {
            ++ofs;
            break;
        }
    }
    pos.textOfs = static_cast<uint16_t>(ofs);
    prev = pos;
}

uint16_t shLineLen(const TopicText& text, const ShLineRec& line) {
    ShLineRec pos = line;
    uint16_t count = 0;
    uint16_t trailing = 0;  // spaces right before the current place, no control byte between
    for (;;) {
        TextItem item = readItem(text, pos);
        if (item.kind == TextItemKind::LineEnd || item.kind == TextItemKind::TextEnd) break;
        if (item.kind == TextItemKind::Char) {
            ++count;
            trailing = item.byte == ' ' ? trailing + 1 : 0;
        } else {
            // A toggle or marker between the last character and the line end stops trimming.
            trailing = 0;
        }
    }
    return static_cast<uint16_t>(count - trailing);
}

}  // namespace vellor
