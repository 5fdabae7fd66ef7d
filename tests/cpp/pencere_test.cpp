// pencere against the fake platform: the window's options, its steps in order, the bindings
// every window carries, and the way out.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/baslat.hpp"
#include "pencere_ortam.hpp"
#include "shell/baslangic_hatasi.hpp"
#include "shell/kopru.hpp"
#include "temel/gomulu.hpp"
#include "windows/krom.hpp"
#include "windows/pencere.hpp"
#include "windows/yakinlik.hpp"

using namespace zelka;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> BAGLAMALAR = {"zkDisAc",         "zkBaslik",  "zkTamEkran",  "orbenTamEkran",
                                             "orbenTamEkranMi", "zkKucult",  "orbenKucult", "orbenTema",
                                             "orbenSurum",      "zkYakinlik"};
const std::string ADRES = "http://orben.localhost:18473/";

}  // namespace

class PencereAcTest : public PencereTest {
protected:
    // Opens the orben window; `icinde` runs while the loop runs, with the window.
    bool ac(std::function<void(sahte::SahteWebView&)> icinde = {}, KurulumAdimi kurulum = {},
            const std::string& adres = ADRES) {
        d().calisirken = [&, icinde](sahte::SahteWebView& w) {
            secenek = w.secenek;
            initler = w.initler;
            if (icinde) icinde(w);
        };
        return pencere("orben", adres, "ORBEN", 1440, 900, true, std::move(kurulum));
    }
    // One bridge call as the page makes it; the reply script once the loop has turned.
    static std::string cagir(sahte::SahteWebView& w, const std::string& ad, const std::string& params = "[]") {
        w.evaller.clear();
        w.mesajAl(R"({"id":1,"method":")" + ad + R"(","params":)" + params + "}");
        w.dondur();
        return w.evaller.empty() ? std::string() : w.evaller.back();
    }
    static std::string sonuc(const std::string& json) {
        return "window._rpc[1].resolve(" + json + "); window._rpc[1] = undefined";
    }

    ViewOptions secenek;
    std::vector<std::string> initler;
};

TEST_F(PencereAcTest, WindowOptionsAndEnvironment) {
    EXPECT_TRUE(ac());
    EXPECT_FALSE(secenek.DevTools);
    EXPECT_TRUE(secenek.ContextMenus);
    EXPECT_TRUE(secenek.LockDown);
    EXPECT_TRUE(secenek.AutoFocus);
    EXPECT_EQ(fs::path(secenek.DataPath), veri() / "wv2");
    EXPECT_EQ(secenek.Window.Title, "ORBEN");
    EXPECT_EQ(secenek.Window.Width, 1440u);
    EXPECT_EQ(secenek.Window.Height, 900u);
    EXPECT_EQ(secenek.Window.IconId, 1u);
    EXPECT_TRUE(secenek.Window.Center);
    EXPECT_TRUE(secenek.Window.Maximized);
    EXPECT_TRUE(secenek.Window.OnCreated);
    EXPECT_TRUE(fs::is_directory(veri()));
    EXPECT_EQ(d().ortam["WEBVIEW2_DEFAULT_BACKGROUND_COLOR"], "FF0B1120");
    EXPECT_EQ(d().ortam["WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS"],
              "--disable-features=msSmartScreenProtection --autoplay-policy=no-user-gesture-required");
}

TEST_F(PencereAcTest, StepsInOrder) {
    std::vector<std::string> kurulumda;
    ac({}, [&](WebView& w, void* hwnd) {
        kurulumda = d().olaylar;
        EXPECT_EQ(hwnd, w.Window());
        w.SetHtml("<p>kurulum</p>");
    });
    std::vector<std::string> beklenen{"SetSize 900x600/2", "koyuBaslik", "simgeYukle"};
    for (size_t i = 0; i < BAGLAMALAR.size() + 1; ++i) beklenen.push_back("Init");
    EXPECT_EQ(kurulumda, beklenen);
    for (const std::string& e :
         {std::string("SetHtml"), "Navigate " + ADRES, std::string("Run"), std::string("Destroy")})
        beklenen.push_back(e);
    EXPECT_EQ(d().olaylar, beklenen);

    // The nine stubs in order and the zoom keeper's, then the injected page script with the
    // levels kept so far (none yet).
    ASSERT_EQ(initler.size(), BAGLAMALAR.size() + 1);
    for (size_t i = 0; i < BAGLAMALAR.size(); ++i) EXPECT_EQ(initler[i], kopru::stubBetigi(BAGLAMALAR[i]));
    EXPECT_EQ(initler.back(), enjekteBetigi(*gomulu::dosya("enjekte.js"), nlohmann::json::object()));
}

TEST_F(PencereAcTest, WithoutAnAddressNothingIsNavigated) {
    ac(
        {}, [](WebView& w, void*) { w.SetHtml("<p>başlatıcı</p>"); }, "");
    for (const auto& o : d().olaylar) EXPECT_FALSE(o.starts_with("Navigate")) << o;
}

TEST_F(PencereAcTest, SavedPlacementIsRestoredBeforeTheFirstShow) {
    koy(veri() / "pencere-orben.json", "[3,10,10,1290,810]");
    ac();
    ASSERT_EQ(d().pencereler.size(), 2u);  // the fixture's handle and the window
    bool bulundu = false;
    for (auto& [h, p] : d().pencereler) {
        if (h == hwnd) continue;
        ASSERT_TRUE(p.uygulanan);
        EXPECT_EQ(p.uygulanan->ShowCmd, 3u);
        EXPECT_EQ(p.uygulanan->L, 10);
        EXPECT_EQ(p.uygulanan->R, 1290);
        bulundu = true;
    }
    EXPECT_TRUE(bulundu);
}

TEST_F(PencereAcTest, ThePlacementIsWrittenAsTheWindowLeaves) {
    // Long before the watcher's first tick: what the user did is kept all the same.
    using platform::Yerlesim;
    struct {
        const char* ad;
        std::function<void(sahte::SahteWebView&)> icinde;
        std::optional<std::string> metin;
    } durumlar[] = {
        {"moved and closed",
         [this](sahte::SahteWebView& w) {
             d().pencereler[&w].yerlesim = Yerlesim{1, 200, 100, 1300, 900};
             w.kullaniciKapatir();
             // Gone: the way out writes nothing more, whatever the handle says now.
             d().pencereler[&w].var = true;
             d().pencereler[&w].yerlesim = Yerlesim{1, 0, 0, 900, 600};
         },
         "[1,200,100,1300,900]"},
        {"the loop ended by the program, the window still open",
         [this](sahte::SahteWebView& w) {
             d().pencereler[&w].yerlesim = Yerlesim{3, 200, 100, 1300, 900};
         },
         "[3,200,100,1300,900]"},
        {"closed while minimised from maximised",
         [this](sahte::SahteWebView& w) {
             d().pencereler[&w].yerlesim = Yerlesim{2, 200, 100, 1300, 900, true};
             w.kullaniciKapatir();
         },
         "[3,200,100,1300,900]"},
        {"closed in full screen",
         [this](sahte::SahteWebView& w) {
             d().pencereler[&w].yerlesim = Yerlesim{1, 200, 100, 1300, 900};
             EXPECT_EQ(cagir(w, "zkTamEkran"), sonuc("true"));
             d().pencereler[&w].yerlesim = Yerlesim{1, 0, 0, 1920, 1080};
             w.kullaniciKapatir();
         },
         "[1,200,100,1300,900]"},
        {"closed with its placement unreadable",
         [this](sahte::SahteWebView& w) {
             d().pencereler[&w].yerlesim.reset();
             w.kullaniciKapatir();
         },
         std::nullopt},
    };
    const auto dosya = veri() / "pencere-orben.json";
    for (auto& c : durumlar) {
        std::error_code ec;
        fs::remove(dosya, ec);
        d().olaylar.clear();
        EXPECT_TRUE(ac(c.icinde)) << c.ad;
        if (tamEkranMi()) tamEkranDegistir(hwnd);
        EXPECT_EQ(fs::exists(dosya) ? std::optional(oku(dosya)) : std::nullopt, c.metin) << c.ad;
        EXPECT_EQ(std::count(d().olaylar.begin(), d().olaylar.end(), "Destroy"), 1) << c.ad;
    }
}

TEST_F(PencereAcTest, CreationFailureShowsTheMessageVerbatimAndStops) {
    d().pencereAcilamaz = true;
    bool kuruldu = false;
    EXPECT_FALSE(ac({}, [&](WebView&, void*) { kuruldu = true; }));
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].first, "ZELKA");
    EXPECT_EQ(d().mesajlar[0].second,
              "Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:\n" + indirmeAdresi());
    EXPECT_TRUE(indirmeAdresi().ends_with("/fwlink/p/?LinkId=2124703"));
    EXPECT_FALSE(kuruldu);
    EXPECT_TRUE(d().olaylar.empty());
}

TEST_F(PencereAcTest, WayOutRunsWhenTheLoopThrows) {
    d().calisirken = [](sahte::SahteWebView&) { throw std::runtime_error("döngü bozuldu"); };
    EXPECT_THROW(pencere("orben", ADRES, "ORBEN", 1440, 900, true), std::runtime_error);
    ASSERT_FALSE(d().olaylar.empty());
    EXPECT_EQ(d().olaylar.back(), "Destroy");
    EXPECT_EQ(std::count(d().olaylar.begin(), d().olaylar.end(), "Destroy"), 1);
}

TEST_F(PencereAcTest, CaptionBinding) {
    std::vector<std::string> basliklar;
    ac([&](sahte::SahteWebView& w) {
        for (auto t : {R"(["Faturalar"])", R"(["  ORBEN Giriş "])", R"(["   "])"})
            EXPECT_EQ(cagir(w, "zkBaslik", t), sonuc("null"));
        basliklar = w.basliklar;
    });
    EXPECT_EQ(basliklar, (std::vector<std::string>{"Faturalar — ORBEN", "ORBEN Giriş", "ORBEN"}));
}

TEST_F(PencereAcTest, ExternalAddressBinding) {
    ac([&](sahte::SahteWebView& w) {
        for (auto a : {R"(["ftp://ornek.com/"])", R"(["/fatura/5"])", R"(["bir adres değil"])",
                       R"(["TEL:+902125550000"])", R"(["https://ornek.com/a b"])"})
            EXPECT_EQ(cagir(w, "zkDisAc", a), sonuc("null")) << a;
    });
    EXPECT_EQ(d().acilanAdresler, (std::vector<std::string>{"tel:+902125550000", "https://ornek.com/a%20b"}));
}

TEST_F(PencereAcTest, FullScreenMinimiseThemeAndVersionBindings) {
    ac([&](sahte::SahteWebView& w) {
        void* pencere = w.Window();
        EXPECT_EQ(cagir(w, "orbenTamEkranMi"), sonuc("false"));
        EXPECT_EQ(cagir(w, "zkTamEkran"), sonuc("true"));
        EXPECT_TRUE(d().pencereler[pencere].tamEkran);
        EXPECT_EQ(cagir(w, "orbenTamEkranMi"), sonuc("true"));
        EXPECT_EQ(cagir(w, "orbenTamEkran"), sonuc("false"));
        EXPECT_FALSE(tamEkranMi());

        EXPECT_EQ(cagir(w, "zkKucult"), sonuc("null"));
        EXPECT_TRUE(d().pencereler[pencere].kucuk);
        d().pencereler[pencere].kucuk = false;
        w.evaller.clear();
        w.mesajAl(R"({"id":1,"method":"orbenKucult","params":[]})");
        EXPECT_FALSE(d().pencereler[pencere].kucuk) << "minimising waits for the loop";
        w.dondur();
        EXPECT_TRUE(d().pencereler[pencere].kucuk);

        EXPECT_EQ(cagir(w, "orbenTema", R"([true,"koyu"])"), sonuc("null"));
        EXPECT_EQ(cagir(w, "orbenSurum"), sonuc("\"ZELKA Masaüstü 1.1.0\""));
    });
}

TEST_F(PencereAcTest, FullScreenFromAnotherThreadWaitsForTheLoop) {
    ac([&](sahte::SahteWebView& w) {
        // Called away from the window's thread, the toggle runs on it and the answer comes back.
        std::atomic<bool> bitti = false;
        std::thread t([&] {
            w.mesajAl(R"({"id":1,"method":"zkTamEkran","params":[]})");
            bitti = true;
        });
        const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!bitti && std::chrono::steady_clock::now() < son) w.dondur();
        t.join();
        w.dondur();
        EXPECT_EQ(w.evaller.back(), sonuc("true"));
        EXPECT_TRUE(tamEkranMi());

        // Nobody turns the loop: after 2 seconds the answer is false and nothing changed.
        const auto once = std::chrono::steady_clock::now();
        std::thread t2([&] { w.mesajAl(R"({"id":1,"method":"zkTamEkran","params":[]})"); });
        t2.join();
        const auto sure = std::chrono::steady_clock::now() - once;
        EXPECT_GE(sure, std::chrono::milliseconds(1900));
        EXPECT_LT(sure, std::chrono::seconds(4));
        EXPECT_TRUE(tamEkranMi());
        w.evaller.clear();
        w.dondur();  // the late toggle, then the reply
        ASSERT_FALSE(w.evaller.empty());
        EXPECT_EQ(w.evaller.back(), sonuc("false"));
    });
}

TEST_F(PencereAcTest, ZoomLevelsAreKeptAtOnceAndGivenToTheNextWindow) {
    const std::string koken = "http://orben.localhost:18473";
    ac([&](sahte::SahteWebView& w) {
        EXPECT_EQ(cagir(w, "zkYakinlik", R"([")" + koken + R"(",1.2])"), sonuc("true"));
        EXPECT_EQ(cagir(w, "zkYakinlik", R"(["http://yabanci.localhost:18473",1.2])"), sonuc("false"));
        EXPECT_EQ(nlohmann::json::parse(oku(veri() / "yakinlik.json")), (nlohmann::json{{koken, 1.2}}));
    });
    ac();
    EXPECT_EQ(initler.back(), enjekteBetigi(*gomulu::dosya("enjekte.js"), nlohmann::json{{koken, 1.2}}));
}
