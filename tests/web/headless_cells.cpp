// Runs the program on the headless console with the input the browser test gives the page, and
// prints the presented screen at each mark, so that the test can hold the page to the same
// cells. Usage: web_headless_cells <folder with VELLOR.OVL> < script
// Script lines: "key HHHH" (a PC key word in hex), "press COL ROW BUTTONS",
// "release COL ROW BUTTONS", "mark" (print the screen at the next wait for input, once
// everything before it has been read). Output: one JSON object per mark, then one for the end.
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <iostream>
#include <sstream>
#include <string>

#include "app/program.h"
#include "platform/headless_console.h"

using namespace vellor;

namespace {

struct Item {
    bool mark = false;
    InputEvent event;
};

class MarkingConsole : public HeadlessConsole {
  public:
    explicit MarkingConsole(std::deque<Item> items) : items_(std::move(items)) {}

    InputEvent waitEvent(int timeoutMs) override {
        // Feed the next event only when the one before has been read: a mark then falls on the
        // first wait after everything before it.
        while (pendingEvents() == 0 && !items_.empty()) {
            if (!items_.front().mark) {
                push(items_.front().event);
                items_.pop_front();
                break;
            }
            if (timeoutMs >= 0) break;  // a timed wait is not yet the wait for the user
            print("mark");
            items_.pop_front();
        }
        return HeadlessConsole::waitEvent(timeoutMs);
    }

    void print(const char* what) const {
        std::ostringstream out;
        out << "{\"" << what << "\":true,\"cursor\":[" << cursorCol() << "," << cursorRow() << ","
            << (cursorVisible() ? 1 : 0) << "],\"cells\":[";
        for (int row = 1; row <= 25; ++row) {
            for (int col = 1; col <= 80; ++col) {
                if (row > 1 || col > 1) out << ",";
                out << shownCell(row, col);
            }
        }
        out << "]}\n";
        std::fputs(out.str().c_str(), stdout);
        std::fflush(stdout);
    }

  private:
    void push(const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::Key:
                pushKey(e.key);
                break;
            case InputEvent::MousePress:
                pushPress(e.col, e.row, e.buttons);
                break;
            case InputEvent::MouseRelease:
                pushRelease(e.col, e.row, e.buttons);
                break;
            default:
                break;
        }
    }

    std::deque<Item> items_;
};

bool readScript(std::istream& in, std::deque<Item>& items) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string word;
        if (!(fields >> word) || word[0] == '#') continue;
        Item item;
        if (word == "mark") {
            item.mark = true;
        } else if (word == "key") {
            unsigned key = 0;
            if (!(fields >> std::hex >> key) || key == 0 || key > 0xFFFF) {
                std::fprintf(stderr, "script line %d: a key needs a key word in hex\n", number);
                return false;
            }
            item.event.kind = InputEvent::Key;
            item.event.key = static_cast<uint16_t>(key);
        } else if (word == "press" || word == "release") {
            int col = 0, row = 0, buttons = -1;
            if (!(fields >> col >> row >> buttons) || col < 1 || col > 80 || row < 1 || row > 25 ||
                buttons < 0 || buttons > 7) {
                std::fprintf(stderr, "script line %d: %s needs COL ROW BUTTONS on the screen\n",
                             number, word.c_str());
                return false;
            }
            item.event.kind = word == "press" ? InputEvent::MousePress : InputEvent::MouseRelease;
            item.event.col = col;
            item.event.row = row;
            item.event.buttons = static_cast<uint8_t>(buttons);
        } else {
            std::fprintf(stderr, "script line %d: unknown word '%s'\n", number, word.c_str());
            return false;
        }
        items.push_back(item);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_headless_cells <folder with VELLOR.OVL> < script\n");
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "web_headless_cells: cannot enter %s\n", argv[1]);
        return 2;
    }
    std::deque<Item> items;
    if (!readScript(std::cin, items)) return 2;
    MarkingConsole console(std::move(items));
    try {
        runProgram(console, 1);
        console.print("quit");
    } catch (const HeadlessInputExhausted&) {
        console.print("waiting");
    }
    return 0;
}
