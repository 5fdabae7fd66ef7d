// The print request of the local program window: paper sizes checked before any printer
// sees them, the platform's outcome as the page hears it, and the binding on the window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "local/baski.hpp"
#include "local/yerel_pencere.hpp"
#include "platform/fake/baski_sahte.hpp"
#include "sahte_ortam.hpp"
#include "shell/kopru.hpp"

using namespace zelka;
using platform::BaskiSonucu;

namespace {

class BaskiTest : public SahteTest {
protected:
    void SetUp() override {
        SahteTest::SetUp();
        sahte::baski() = {};
    }
    static sahte::BaskiDurumu& b() { return sahte::baski(); }
};

}  // namespace

TEST_F(BaskiTest, ThePageHearsThePlatformsOutcome) {
    const struct {
        BaskiSonucu platform;
        const char* sayfa;
    } durumlar[] = {
        {BaskiSonucu::Basildi, "basildi"},
        {BaskiSonucu::Iptal, "iptal"},
        {BaskiSonucu::Hata, "hata"},
        {BaskiSonucu::Sayfada, "sayfa"},
    };
    int pencere = 0;
    for (const auto& d : durumlar) {
        b().cevaplar = {d.platform};
        EXPECT_EQ(yazdir(&pencere, 58, 40), d.sayfa);
    }
    ASSERT_EQ(b().istekler.size(), 4u);
    for (const auto& i : b().istekler) {
        EXPECT_EQ(i.pencere, &pencere);
        EXPECT_EQ(i.sayfa.genislikMm, 58);
        EXPECT_EQ(i.sayfa.yukseklikMm, 40);
    }
}

TEST_F(BaskiTest, PaperThatNoPrinterTakesIsRefusedBeforeThePlatform) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double sonsuz = std::numeric_limits<double>::infinity();
    const std::pair<double, double> kotu[] = {{0, 297}, {210, 0}, {-58, 40}, {0.5, 40}, {2000.5, 297},
                                              {nan, 40}, {58, sonsuz}, {-sonsuz, 40}};
    for (const auto& [w, h] : kotu) EXPECT_EQ(yazdir(nullptr, w, h), "hata") << w << " x " << h;
    EXPECT_TRUE(b().istekler.empty());
    // The edges of what is taken, and a template's fractional size as it is.
    for (const auto& [w, h] : {std::pair{1.0, 1.0}, std::pair{2000.0, 2000.0}, std::pair{52.5, 29.7}}) {
        EXPECT_EQ(yazdir(nullptr, w, h), "basildi");
        EXPECT_EQ(b().istekler.back().sayfa.genislikMm, w);
        EXPECT_EQ(b().istekler.back().sayfa.yukseklikMm, h);
    }
}

TEST_F(BaskiTest, TheLocalProgramWindowBindsZkYazdirForItsOwnWindow) {
    bool calisti = false;
    d().calisirken = [&](sahte::SahteWebView& w) {
        calisti = true;
        const auto cagir = [&](int id, const kopru::json& p) {
            w.evaller.clear();
            w.mesajAl(kopru::json{{"id", id}, {"method", "zkYazdir"}, {"params", p}}.dump());
            w.dondur();
            return w.evaller.empty() ? std::string() : w.evaller.back();
        };
        b().cevaplar = {BaskiSonucu::Iptal};
        EXPECT_EQ(cagir(1, {210, 297}), kopru::basariBetigi(1, "\"iptal\""));
        ASSERT_EQ(b().istekler.size(), 1u);
        EXPECT_EQ(b().istekler[0].pencere, w.Window());
        EXPECT_EQ(cagir(2, {52.5, 29.7}), kopru::basariBetigi(2, "\"basildi\""));
        EXPECT_EQ(b().istekler[1].sayfa.genislikMm, 52.5);
        // Arguments of the wrong kind are the bridge's rejection; nothing is printed.
        EXPECT_NE(cagir(3, {"210mm", 297}).find("reject"), std::string::npos);
        EXPECT_NE(cagir(4, {210}).find("reject"), std::string::npos);
        EXPECT_EQ(b().istekler.size(), 2u);
    };
    yerelPencere({"tarsel", "tarsel", "", "", "Program"}, "TARSEL");
    EXPECT_TRUE(calisti);
}
