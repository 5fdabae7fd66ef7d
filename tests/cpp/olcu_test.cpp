// The shell's size and position rules for a new window.
#include <gtest/gtest.h>

#include <utility>

#include "shell/olcu.hpp"

using namespace zelka;

TEST(PencereOlcu, SizeAndCentring) {
    WindowSpec s;
    EXPECT_EQ(pencereBoyutu(s), (std::pair<int, int>{640, 480}));
    s.Width = 1440;
    s.Height = 900;
    EXPECT_EQ(pencereBoyutu(s), (std::pair<int, int>{1440, 900}));
    // 1440 x 900 on a 1366 x 768 screen starts at -37, -66.
    EXPECT_EQ(ortaKonum(1366, 1440), -37);
    EXPECT_EQ(ortaKonum(768, 900), -66);
    EXPECT_EQ(ortaKonum(1920, 1080), 420);
    EXPECT_EQ(ortaKonum(1601, 1080), 260);  // halves rounded down
    EXPECT_EQ(ortaKonum(1600, 1701), -51);  // down, not towards zero
    EXPECT_EQ(ortaKonum(800, 800), 0);
}

TEST(PencereOlcu, Dpi96danOlceklenir) {
    struct Durum {
        int deger;
        unsigned dpi;
        int beklenen;
    };
    const Durum durumlar[] = {
        {1080, 96, 1080}, {1080, 192, 2160}, {720, 144, 1080},
        {900, 120, 1125}, {1440, 168, 2520}, {1, 144, 2},  // 1.5 rounds up, as MulDiv does
        {3, 120, 4},                                       // 3.75
        {5, 120, 6},                                       // 6.25 rounds down
        {-3, 144, -5},                                     // -4.5: away from zero
        {600, 0, 600},                                     // unknown dpi: unchanged
        {0, 192, 0},
    };
    for (const auto& d : durumlar) EXPECT_EQ(olcekle(d.deger, d.dpi), d.beklenen) << d.deger << " @" << d.dpi;
}

TEST(PencereOlcu, CalismaAlanindaOrtalanir) {
    // A taskbar 40 pixels high at the top of a 1366 x 768 screen.
    EXPECT_EQ(alandaOrtala({0, 40, 1366, 768}, 1080, 720), (std::pair<int, int>{143, 44}));
    // A second monitor to the right, its taskbar at the bottom.
    EXPECT_EQ(alandaOrtala({1920, 0, 4480, 1400}, 2160, 1440), (std::pair<int, int>{2120, -20}));
    // Larger than the area: starts before it, rounded down.
    EXPECT_EQ(alandaOrtala({-1366, 0, 0, 728}, 1441, 900), (std::pair<int, int>{-1404, -86}));
}
