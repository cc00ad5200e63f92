/*
 * Sets up a Machine for one exercise and checks the exercise's tasks against it as the learner
 * types. reset builds a fresh machine, creates the exercise's labels, files and directories on it,
 * picks the start drive and directory, and records the first set-up failure. It hooks checkGoals
 * to the machine's onLineDone so that tasks are checked after every command line. key and typeLine
 * pass keys on and copy back the bell and "just met" flags for the caller.
 */
#include "dos/practice.h"

#include <sstream>

#include "dos/commands.h"
#include "dos/machine.h"

namespace vellor::dos {

namespace {

// Expects "X:\..." and skips the first three characters without checking them. The drive letter is
// not upper-cased, and empty parts are dropped, so "C:\" gives no parts. Shorter text returns
// false and leaves drive unchanged.
bool splitFull(const std::string& path, char& drive, std::vector<std::string>& parts) {
    parts.clear();
    if (path.size() < 3) return false;
    drive = path[0];
    std::stringstream ss(path.substr(3));
    std::string part;
    while (std::getline(ss, part, '\\')) {
        if (!part.empty()) parts.push_back(part);
    }
    return true;
}

const Node* findFull(const Machine& m, const std::string& path) {
    char drive = 'C';
    std::vector<std::string> parts;
    if (!splitFull(path, drive, parts)) return nullptr;
    const Drive* d = m.drive(drive);
    // A drive whose diskette is out counts as having no files.
    if (d == nullptr || !d->present()) return nullptr;
    return const_cast<Drive*>(d)->find(parts);
}

// Upper-cases the line and collapses runs of whitespace, so " dir   /w " becomes "DIR /W". Goal
// text must already be in this form to match.
std::string normalizeTyped(const std::string& text) {
    std::stringstream ss(upper(text));
    std::string w;
    std::string out;
    while (ss >> w) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

}  // namespace

bool goalMet(const Goal& goal, const Machine& m) {
    switch (goal.kind) {
        case GoalKind::Typed: {
            if (m.linesRun() == 0) return false;
            // A one-word goal is met by the command word alone, whatever arguments followed it; a
            // longer goal must match the whole normalized line.
            if (goal.text.find(' ') == std::string::npos) {
                return commandWordOf(m.lastLine()) == goal.text;
            }
            return normalizeTyped(m.lastLine()) == goal.text;
        }
        case GoalKind::Shown:
            // Only the output of the last line run counts, so earlier output does not satisfy the
            // goal.
            return m.linesRun() > 0 && m.lastOutput().find(goal.text) != std::string::npos;
        case GoalKind::Exists:
            return findFull(m, goal.path) != nullptr;
        case GoalKind::Missing:
            return findFull(m, goal.path) == nullptr;
        case GoalKind::Holds: {
            const Node* n = findFull(m, goal.path);
            return n != nullptr && !n->isDirectory() &&
                   n->data.find(goal.text) != std::string::npos;
        }
        case GoalKind::Attrib: {
            const Node* n = findFull(m, goal.path);
            // Every bit in attributesSet must be on and every bit in attributesClear off. Bits in
            // neither mask are not checked.
            return n != nullptr && (n->attributes & goal.attributesSet) == goal.attributesSet &&
                   (n->attributes & goal.attributesClear) == 0;
        }
        case GoalKind::Cwd: {
            char drive = 'C';
            std::vector<std::string> parts;
            splitFull(goal.path, drive, parts);
            // Both the current drive and that drive's directory must match. "C:\" needs the root
            // of C:.
            return m.currentDrive() == drive && m.currentDir(drive) == parts;
        }
        case GoalKind::Drive:
            return m.currentDrive() == goal.drive;
    }
    return false;
}

Practice::Practice(const Exercise& exercise, int columns, int rows)
    : exercise_(exercise), columns_(columns), rows_(rows) {
    reset();
}

Practice::~Practice() = default;

void Practice::reset() {
    // Each reset discards the previous machine and all its state.
    machine_ = std::make_unique<Machine>(columns_, rows_);
    Machine& m = *machine_;
    m.installStandardDisk();
    startProblem_.clear();
    startProblemLine_ = 0;
    for (const auto& l : exercise_.labels) {
        if (Drive* d = m.drive(l.drive)) d->setLabel(l.label);
    }
    for (const auto& e : exercise_.entries) {
        char letter = 'C';
        std::vector<std::string> parts;
        splitFull(e.path, letter, parts);
        Drive* d = m.drive(letter);
        if (d == nullptr || parts.empty()) continue;
        Node* dir = &d->root();
        bool failed = false;
        // Intermediate directories are created as needed and stamped with the machine's clock. A
        // file already standing where a directory is needed fails the entry.
        for (size_t i = 0; i + 1 < parts.size() && !failed; ++i) {
            Node* next = dir->child(parts[i]);
            if (next == nullptr) next = d->create(*dir, parts[i], true, m.date(), m.time());
            if (next == nullptr || !next->isDirectory()) failed = true;
            dir = next;
        }
        if (!failed) {
            uint16_t date = e.date != 0 ? e.date : m.date();
            uint16_t time = e.time != 0 ? e.time : m.time();
            Node* node = dir->child(parts.back());
            // An existing node is reused, but only if it is the same kind (file or directory) as
            // the entry.
            if (node == nullptr) node = d->create(*dir, parts.back(), e.directory, date, time);
            if (node == nullptr || node->isDirectory() != e.directory) {
                failed = true;
            } else if (!e.directory) {
                node->date = date;
                node->time = time;
                if (!d->setData(*node, e.contents)) failed = true;
                // A zero date, time or attribute means the default: the machine's clock, or the
                // archive bit alone.
                node->attributes = e.attributes != 0 ? e.attributes : ATTR_ARCHIVE;
            }
        }
        // Only the first failure is kept, with the exercise line that caused it. Later entries are
        // still made.
        if (failed && startProblem_.empty()) {
            startProblem_ = "cannot make " + e.path + " on the starting disk";
            startProblemLine_ = e.line;
        }
    }
    // Files on A: are made first so that the exercise can describe them; then the drive empties.
    if (!exercise_.diskInA) m.drive('A')->setPresent(false);
    char startDrive = exercise_.startDrive;
    std::vector<std::string> startParts;
    splitFull(std::string(1, startDrive) + ":" + exercise_.startDirectory, startDrive, startParts);
    if (startDrive == 'A' && !exercise_.diskInA) {
        if (startProblem_.empty()) {
            startProblem_ = "the exercise starts on A:, which NODISK leaves empty";
            startProblemLine_ = exercise_.startLine;
        }
    } else if (m.drive(startDrive) != nullptr && m.drive(startDrive)->find(startParts) != nullptr) {
        m.setCurrentDrive(startDrive);
        m.setCurrentDir(startDrive, startParts);
    } else if (startProblem_.empty()) {
        startProblem_ = "the starting directory " + std::string(1, startDrive) + ":" +
                        exercise_.startDirectory + " does not exist";
        startProblemLine_ = exercise_.startLine;
    }
    done_.assign(exercise_.tasks.size(), false);
    current_ = 0;
    justMet_ = false;
    bell_ = false;
    // The lambda holds this, and the machine is owned by this Practice, so the callback never
    // outlives it.
    m.onLineDone = [this]() { checkGoals(); };
    // Booting last makes the first prompt appear on the fully prepared disk.
    m.boot();
}

void Practice::key(uint16_t pcKeyWord) {
    // Cleared before each key, so it reports only tasks finished by this key.
    justMet_ = false;
    machine_->key(pcKeyWord);
    bell_ = machine_->bell();
}

void Practice::typeLine(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // "^Z" or "^z" becomes Ctrl-Z; a lone '^' is typed as itself. Enter always follows the
        // text.
        if (text[i] == '^' && i + 1 < text.size() && (text[i + 1] == 'Z' || text[i + 1] == 'z')) {
            key(KEY_CTRL_Z);
            ++i;
        } else {
            key(static_cast<uint8_t>(text[i]));
        }
    }
    key(KEY_ENTER);
}

const TextScreen& Practice::screen() const {
    return machine_->screen();
}

void Practice::checkGoals() {
    // Tasks are met strictly in order: the loop stops at the first unmet goal, and finished tasks
    // are never checked again. One line can finish several tasks in a row.
    while (current_ < exercise_.tasks.size()) {
        const Task& t = exercise_.tasks[current_];
        for (const Goal& g : t.goals) {
            if (!goalMet(g, *machine_)) return;
        }
        done_[current_] = true;
        ++current_;
        justMet_ = true;
    }
}

}  // namespace vellor::dos
