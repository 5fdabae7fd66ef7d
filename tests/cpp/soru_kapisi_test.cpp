// What a page may ask of the user about itself: one question at a time, a quiet time after a
// no, and one diagnostic line for all that is refused without asking between two questions.
#include <gtest/gtest.h>

#include <chrono>

#include "shell/soru_kapisi.hpp"

using namespace zelka;
using namespace std::chrono;
using K = SoruKapisi::Karar;

namespace {
const auto T0 = SoruKapisi::Saat::time_point{} + hours(1);
auto at(int ms) { return T0 + milliseconds(ms); }
}  // namespace

TEST(SoruKapisi, APageAskingEvery200MsAfterANoIsRefusedQuietlyForTheQuietTime) {
    SoruKapisi k(seconds(10));
    const char* A = "http://orben.localhost:1";
    EXPECT_EQ(k.iste(A, at(0)), K::Sor);
    EXPECT_TRUE(k.soruAcik());
    // Asked again while the question is up: refused, the first of them with a line.
    EXPECT_EQ(k.iste(A, at(200)), K::ReddetYaz);
    EXPECT_EQ(k.iste(A, at(400)), K::Reddet);
    k.cevaplandi(A, false, at(1000));
    EXPECT_FALSE(k.soruAcik());
    // The loop goes on: nothing is asked for ten seconds after the no, and no line more.
    int sorulan = 0, yazilan = 0;
    for (int t = 1200; t < 11000; t += 200) {
        const K c = k.iste(A, at(t));
        sorulan += c == K::Sor;
        yazilan += c == K::ReddetYaz;
    }
    EXPECT_EQ(sorulan, 0);
    EXPECT_EQ(yazilan, 0);
    // After the quiet time the page may ask again; what it asks around that question is a
    // new stretch with its own line.
    EXPECT_EQ(k.iste(A, at(11000)), K::Sor);
    k.cevaplandi(A, false, at(11500));
    EXPECT_EQ(k.iste(A, at(11700)), K::ReddetYaz);
    EXPECT_EQ(k.iste(A, at(11900)), K::Reddet);
}

TEST(SoruKapisi, AYesOrAnotherPageIsNoReasonForQuiet) {
    SoruKapisi k(seconds(5));
    const char* A = "http://orben.localhost:1";
    const char* B = "http://yabanci.localhost:1";
    EXPECT_EQ(k.iste(A, at(0)), K::Sor);
    k.cevaplandi(A, true, at(100));
    EXPECT_EQ(k.iste(A, at(200)), K::Sor) << "the user said yes: the page may ask again at once";
    k.cevaplandi(A, false, at(300));
    EXPECT_EQ(k.iste(A, at(400)), K::ReddetYaz);
    EXPECT_EQ(k.iste(B, at(500)), K::Sor) << "another page was told nothing";
    // While B's question is open, A is still quiet and has written its line already.
    EXPECT_EQ(k.iste(A, at(600)), K::Reddet);
    k.cevaplandi(B, true, at(700));
    EXPECT_EQ(k.iste(A, at(5299)), K::Reddet);
    EXPECT_EQ(k.iste(A, at(5300)), K::Sor);
    // A new question, then a no: its refusals get their own line.
    k.cevaplandi(A, false, at(6000));
    EXPECT_EQ(k.iste(A, at(6100)), K::ReddetYaz);
}
