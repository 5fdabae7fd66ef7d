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
