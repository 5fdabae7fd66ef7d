#pragma once
// The window shell's size and position rules, shared by every backend.
#include <cstdint>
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

// A length given in pixels at 96 dpi (the sizes the windows are asked for), on a screen of
// `dpi` dots per inch: rounded to the nearest pixel, halves away from zero, as the system's
// MulDiv does. A dpi of 0 (unknown) leaves it as it is.
constexpr int olcekle(int deger, unsigned dpi) {
    if (dpi == 0) return deger;
    const int64_t carpim = int64_t{deger} * dpi;
    return static_cast<int>(carpim >= 0 ? (carpim + 48) / 96 : -((-carpim + 48) / 96));
}

// A rectangle of the screen: left, top, right, bottom.
struct Dortgen {
    int L = 0, T = 0, R = 0, B = 0;
};

// Where a window of the given outer size starts when centred on a monitor's work area (the
// screen without the taskbar): the halves of ortaKonum, from the area's own corner.
constexpr std::pair<int, int> alandaOrtala(const Dortgen& alan, int genislik, int yukseklik) {
    return {alan.L + ortaKonum(alan.R - alan.L, genislik), alan.T + ortaKonum(alan.B - alan.T, yukseklik)};
}

}  // namespace zelka
