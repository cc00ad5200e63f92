// The line model of a decompressed topic text: line records that carry the attribute stack in
// force at a line's start, and walks one line forwards or backwards from such a record. No line
// table is ever built; a view keeps two records and walks from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "help/helpfile_format.h"

namespace vellor {

// TEXTOFS of a record that stands for no line (past the end, or before the start).
inline constexpr uint16_t NOLINE = 0xFFFF;
// Result of a cross-reference search that found none.
inline constexpr uint16_t NOXREF = 0xFFFF;

using FlexStack = std::array<uint8_t, FLEXSTACKSIZE + 1>;

// The state at the start of a line.
struct ShLineRec {
    uint16_t textOfs = 0;
    uint8_t flexSp = 0;
    FlexStack flexStk{};

    uint8_t topCode() const { return flexStk[flexSp]; }
    bool isLine() const { return textOfs != NOLINE; }
    bool insideXref() const;  // a cross-reference is open somewhere on the stack
    bool operator==(const ShLineRec&) const = default;
};

// A read-only view of the topic buffer. Reading past its end gives the end mark, so that a
// damaged text without one still ends inside the buffer.
struct TopicText {
    const uint8_t* data = nullptr;
    size_t size = 0;

    uint8_t at(size_t ofs) const { return ofs < size ? data[ofs] : SECTENDMARK; }
};

// Applies an attribute or cross-reference toggle (1, 2, 3 or 5). Returns true when the stack
// changed (a toggle met with four attributes open is ignored).
bool shToggle(ShLineRec& line, uint8_t code);

// What one step of a forward walk met.
enum class TextItemKind : uint8_t { Char, Toggle, Marker, LineEnd, TextEnd };

struct TextItem {
    TextItemKind kind = TextItemKind::TextEnd;
    uint16_t ofs = 0;      // offset of the item's first byte
    uint8_t byte = 0;      // the character, toggle code or line-end byte
    uint16_t target = 0;   // the topic number, for a marker
    bool changed = false;  // for a toggle: whether it changed the stack
};

// Reads the item at pos.textOfs and moves pos past it, applying toggles to pos's stack. The end
// mark leaves pos on the end mark; a line end moves pos to the next line's first byte.
TextItem readItem(const TopicText& text, ShLineRec& pos);
// Where the plain characters from ofs on end: the next end, toggle, marker or break byte, or
// the end of the text.
size_t plainRunEnd(const TopicText& text, size_t ofs);

ShLineRec shFirstLineRec();
void shNextLine(const TopicText& text, const ShLineRec& line, ShLineRec& next);
void shPrevLine(const TopicText& text, const ShLineRec& line, ShLineRec& prev);
// Displayable characters of a line, without the spaces at its end.
uint16_t shLineLen(const TopicText& text, const ShLineRec& line);

}  // namespace vellor
