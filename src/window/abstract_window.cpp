/*
 * Stores a window's text area, and drains errors by calling getLastError() until it returns zero.
 */
#include "window/abstract_window.h"

namespace vellor {

bool AbstractWindow::init(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    wXL = x1;
    wYL = y1;
    wXH = x2;
    wYH = y2;
    return true;
}

void AbstractWindow::clearErrors() {
    while (getLastError() != 0) {
    }
}

}  // namespace vellor
