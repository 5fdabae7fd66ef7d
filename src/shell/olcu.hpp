#pragma once
// The window shell's size and position rules, shared by every backend.
#include <utility>

#include "shell/webview.hpp"

namespace zelka {

// The outer size of a new window: a width or height of 0 means 640 or 480.
inline std::pair<int, int> pencereBoyutu(const WindowSpec& s) {
    return {s.Width ? static_cast<int>(s.Width) : 640, s.Height ? static_cast<int>(s.Height) : 480};
}

// Where a window of the given length starts when centred on a screen of the given length
// (from the screen's own origin): the difference halved and rounded down, so a window
// larger than the screen starts before it.
constexpr int ortaKonum(int ekran, int pencere) {
    const int fark = ekran - pencere;
    return fark >= 0 ? fark / 2 : -((-fark + 1) / 2);
}

}  // namespace zelka
