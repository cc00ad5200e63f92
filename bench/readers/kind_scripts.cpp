#include "kind_scripts.h"

#include <array>

namespace vellor::bench {

namespace {

using Group = std::vector<ScriptStep>;

void add(Group& g, const Stroke& s, int times, std::optional<KeyKind> kind = std::nullopt) {
    for (int i = 0; i < times; ++i) g.push_back({s, kind});
}

// Each group as long as one of its kinds needs keys; a step of a kind that has enough is still
// made, unmeasured, so that the group ends where it started.
std::vector<ScriptStep> repeat(const std::vector<Group>& groups, int perKind) {
    std::array<int, kKeyKinds> have{};
    std::vector<ScriptStep> out;
    for (;;) {
        bool any = false;
        for (const Group& g : groups) {
            bool needed = false;
            for (const ScriptStep& s : g)
                needed = needed || (s.kind && have[static_cast<size_t>(*s.kind)] < perKind);
            if (!needed) continue;
            any = true;
            for (ScriptStep s : g) {
                if (s.kind && have[static_cast<size_t>(*s.kind)]++ >= perKind) s.kind.reset();
                out.push_back(s);
            }
        }
        if (!any) return out;
    }
}

const Stroke down = strokeOf(TermKey::Down), up = strokeOf(TermKey::Up);
const Stroke pageDown = strokeOf(TermKey::PageDown), pageUp = strokeOf(TermKey::PageUp);

// Two pages down and back.
void addPages(Group& page) {
    for (int i = 0; i < 2; ++i) {
        add(page, pageDown, 1, KeyKind::Page);
        add(page, pageUp, 1, KeyKind::Page);
    }
}

// Four times to the next reference (not measured), following it and going back.
void addFollows(Group& follow, const Stroke& back) {
    for (int i = 0; i < 4; ++i) {
        add(follow, strokeOf(TermKey::Tab), 1);
        add(follow, strokeOf(TermKey::Enter), 1, KeyKind::Follow);
        add(follow, back, 1, KeyKind::Back);
    }
}

}  // namespace

// The lesson's text window has 19 rows, the cursor starts on the first.
std::vector<ScriptStep> vellorScript(int perKind) {
    const Stroke prevLesson = strokeOf("\033[18~"), nextLesson = strokeOf(TermKey::F8);
    Group cursor, line, key, page, follow, index;
    add(cursor, down, 18, KeyKind::CursorMove);
    add(cursor, up, 18, KeyKind::CursorMove);
    add(line, down, 18);
    add(line, down, 20, KeyKind::LineScroll);
    add(line, up, 18);
    add(line, up, 20, KeyKind::LineScroll);
    add(key, strokeOf("\x1a"), 20, KeyKind::LineScrollKey);
    add(key, strokeOf("\x17"), 20, KeyKind::LineScrollKey);
    addPages(page);
    addFollows(follow, strokeOf(TermKey::Esc));
    for (int i = 0; i < 2; ++i) {
        add(index, strokeOf(TermKey::F1), 1, KeyKind::IndexOpen);
        // Down and back: the index keeps its place, which must not reach the list's end.
        add(index, down, 2, KeyKind::IndexMove);
        add(index, up, 2, KeyKind::IndexMove);
        add(index, strokeOf(TermKey::Esc), 1, KeyKind::IndexLeave);
    }
    // Back to the top of the lesson with the cursor on its first row.
    for (Group* g : {&follow, &index}) {
        add(*g, prevLesson, 1);
        add(*g, nextLesson, 1);
    }
    return repeat({cursor, line, key, page, follow, index}, perKind);
}

// Down and Up scroll a line; there is no cursor, reference or index.
std::vector<ScriptStep> lessScript(int perKind) {
    Group line, page;
    add(line, down, 20, KeyKind::LineScroll);
    add(line, up, 20, KeyKind::LineScroll);
    addPages(page);
    return repeat({line, page}, perKind);
}

// The node's window has 22 rows; with scroll-step 1 Down past its edge scrolls a line. The
// directory node stands for the index, Tab in it for an index move.
std::vector<ScriptStep> infoScript(int perKind) {
    const Stroke top = strokeOf("b"), last = strokeOf("l");
    Group cursor, line, page, follow, index;
    add(cursor, down, 18, KeyKind::CursorMove);
    add(cursor, up, 18, KeyKind::CursorMove);
    add(line, down, 21);
    add(line, down, 20, KeyKind::LineScroll);
    add(line, up, 21);
    add(line, up, 20, KeyKind::LineScroll);
    addPages(page);
    addFollows(follow, last);
    add(index, strokeOf("d"), 1, KeyKind::IndexOpen);
    add(index, strokeOf(TermKey::Tab), 4, KeyKind::IndexMove);
    add(index, last, 1, KeyKind::IndexLeave);
    add(follow, top, 1);
    add(index, top, 1);
    return repeat({cursor, line, page, follow, index}, perKind);
}

}  // namespace vellor::bench
