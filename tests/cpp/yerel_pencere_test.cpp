// The local program window against the fake shell: page assembly, the five host
// bindings as the page sees them, and the kiosk's delayed full screen.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>

#include "depo_ortam.hpp"
#include "desen.hpp"
#include "local/belge_durumu.hpp"
#include "local/depo.hpp"
#include "local/parcali_depo.hpp"
#include "local/yerel_pencere.hpp"
#include "shell/kopru.hpp"
#include "temel/gomulu.hpp"
#include "windows/krom.hpp"
#include "windows/yakinlik.hpp"
#include "yapi_ayarlari.hpp"

using namespace zelka;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

size_t say(std::string_view s, std::string_view parca) {
    size_t n = 0;
    for (size_t i = s.find(parca); i != std::string_view::npos; i = s.find(parca, i + parca.size())) ++n;
    return n;
}

uygulama program(const std::string& anahtar) { return {anahtar, anahtar, "", "", "Program"}; }

// The names of the bindings registered on a window, from their stub scripts, in order.
std::vector<std::string> baglamaAdlari(const sahte::SahteWebView& w) {
    std::vector<std::string> v;
    for (const auto& b : w.initler)
        if (auto m = desen::ara(b, R"re(^\(function\(\)\{[^"]*var n="([A-Za-z]+)")re")) v.push_back((*m)[1]);
    return v;
}

std::string cozum(int id, const kopru::json& j) { return kopru::basariBetigi(id, kopru::kodla(j)); }

// Waits until something has been put on the window's queue since `once`.
bool kuyrugaGeldi(const sahte::SahteWebView& w, int once, std::chrono::milliseconds sure = 10s) {
    const auto son = std::chrono::steady_clock::now() + sure;
    while (w.uyandirma.load() == once) {
        if (std::chrono::steady_clock::now() > son) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace

class YerelPencereTest : public DepoTest {
protected:
    void TearDown() override {
        if (tamEkranMi()) tamEkranDegistir(nullptr);  // the flag belongs to the process
        DepoTest::TearDown();
    }
    // One call from the page: the reply script, once the window's queue has run.
    static std::string cagir(sahte::SahteWebView& w, int id, const std::string& ad, const kopru::json& p) {
        w.evaller.clear();
        w.mesajAl(kopru::json{{"id", id}, {"method", ad}, {"params", p}}.dump());
        w.dondur();
        return w.evaller.empty() ? "" : w.evaller.back();
    }
};

namespace {
// What the build assembled before writing its settings in (gen/sayfalar).
std::string birlesikSayfa(const std::string& ad) { return dosya_yardim::oku(fs::path(ZELKA_SAYFALAR) / ad); }

TEST(YerelSayfa, EachProgramGetsItsEmbeddedPageWithTheLibraryInsideOnce) {
    const std::string kutuphane = birlesikSayfa("ortak.js");
    const std::string ek = "<script>\n" + kutuphane + "</script>";
    ASSERT_NE(kutuphane.find("kok.ZK = {"), std::string::npos);
    for (const auto& [anahtar, sayfaAdi, baslik] : {std::tuple{"tarsel", "tarsel.html", "<title>TARSEL</title>"},
                                                    std::tuple{"velto", "velto.html", "<title>VELTO Kiosk</title>"}}) {
        const std::string s = yerelSayfa(program(anahtar));
        EXPECT_EQ(s, std::string(gomulu::dosya(sayfaAdi).value_or("-"))) << anahtar;
        EXPECT_NE(s.find(baslik), std::string::npos) << anahtar;
        EXPECT_EQ(say(s, ek), 1u) << anahtar;
        EXPECT_EQ(say(s, "kok.__msKabuk = true"), 1u) << anahtar;
        // The library comes before the page's own script, which uses it from its first line.
        EXPECT_LT(s.find(ek), s.rfind("<script>")) << anahtar;
        EXPECT_EQ(s.find("<!--ORTAK-->"), std::string::npos) << anahtar;
    }
}

// Replaces every occurrence of `ne` in `s` by `ile`.
std::string degistir(std::string s, std::string_view ne, std::string_view ile) {
    for (size_t i = s.find(ne); i != std::string::npos; i = s.find(ne, i + ile.size())) s.replace(i, ne.size(), ile);
    return s;
}
}  // namespace

// Every embedded text is the assembled page with the build settings written in, and whole:
// no part left to fetch, no build-time token left open.
TEST(YerelSayfa, EmbeddedTextsAreTheAssembledPagesWithTheBuildSettings) {
    for (const char* ad : {"enjekte.js", "baslatici.html", "hata.html", "tarsel.html", "velto.html"}) {
        const std::string gomulen(gomulu::dosya(ad).value_or(""));
        ASSERT_FALSE(gomulen.empty()) << ad;
        EXPECT_EQ(gomulen.find("@include"), std::string::npos) << ad;
        EXPECT_EQ(gomulen.find("%%ZELKA_"), std::string::npos) << ad;
        std::string beklenen = degistir(birlesikSayfa(ad), "%%ZELKA_VENDOR_DOMAIN%%", yapi::VENDOR_DOMAIN);
        beklenen = degistir(beklenen, "%%ZELKA_KIOSK_PIN%%", yapi::KIOSK_PIN);
        // The kiosk's refresh period has no constant of its own on this side: whatever number
        // stands in the token's place.
        const std::string belirtec = "%%ZELKA_KIOSK_YENILEME%%";
        const size_t yer = beklenen.find(belirtec);
        if (yer != std::string::npos && gomulen.substr(0, yer) == beklenen.substr(0, yer)) {
            const size_t son = gomulen.find_first_not_of("0123456789", yer);
            ASSERT_GT(son, yer) << ad;
            beklenen.replace(yer, belirtec.size(), gomulen.substr(yer, son - yer));
        }
        EXPECT_EQ(beklenen.find("%%ZELKA_"), std::string::npos) << ad;
        EXPECT_TRUE(gomulen == beklenen) << ad;
    }
    EXPECT_NE(birlesikSayfa("velto.html").find("'%%ZELKA_KIOSK_PIN%%'"), std::string::npos);
    EXPECT_NE(birlesikSayfa("enjekte.js").find("'%%ZELKA_VENDOR_DOMAIN%%'"), std::string::npos);
}

TEST(KioskMu, OnlyTheExactKey) {
    EXPECT_TRUE(kioskMu(program("velto")));
    for (const char* a : {"tarsel", "Velto", "VELTO", " velto", "velto2", ""}) EXPECT_FALSE(kioskMu(program(a))) << a;
    EXPECT_EQ(yerelSayfa(program("Velto")), yerelSayfa(program("tarsel")));
}

TEST_F(YerelPencereTest, OpensTheWindowWithItsPageAndBindings) {
    for (const auto& [anahtar, baslik] : {std::pair{"tarsel", "TARSEL"}, std::pair{"velto", "VELTO Kiosk"}}) {
        bool calisti = false;
        d().calisirken = [&](sahte::SahteWebView& w) {
            calisti = true;
            EXPECT_EQ(w.secenek.Window.Title, baslik);
            EXPECT_EQ(w.secenek.Window.Width, 1366u);
            EXPECT_EQ(w.secenek.Window.Height, 860u);
            EXPECT_TRUE(w.secenek.Window.Maximized);
            EXPECT_TRUE(w.gidilenler.empty());
            EXPECT_EQ(w.htmller, std::vector<std::string>{yerelSayfa(program(anahtar))});
            auto adlar = baglamaAdlari(w);
            // The kiosk alone can be told to start at login; its two come last.
            const bool kiosk = std::string(anahtar) == "velto";
            if (kiosk) {
                ASSERT_GE(adlar.size(), 2u);
                EXPECT_EQ(std::vector<std::string>(adlar.end() - 2, adlar.end()),
                          (std::vector<std::string>{"zkOturumBaslangici", "zkOturumBaslangiciAyarla"}));
                adlar.resize(adlar.size() - 2);
            }
            ASSERT_EQ(adlar.size(), 26u);
            // The five host functions in their order, the documents' state, the print requests,
            // then the documents in pieces.
            EXPECT_EQ(std::vector<std::string>(adlar.end() - 16, adlar.end()),
                      (std::vector<std::string>{"zkVeri", "zkVeriYaz", "zkDisaKaydet", "zkSurum", "zkKapat",
                                                "zkVeriBilgi", "zkVeriAyir", "zkYaziciSec", "zkYazdir", "zkVeriAc",
                                                "zkVeriParca", "zkVeriYazAc", "zkVeriYazParca", "zkVeriYazBitir",
                                                "zkVeriYazBitirEger", "zkVeriYazIptal"}));
            // The host's functions come after the window script, so they are there when pages start.
            const std::string enjekte =
                enjekteBetigi(gomulu::dosya("enjekte.js").value_or(""), nlohmann::json::object());
            const auto yer = [&](auto pred) { return std::find_if(w.initler.begin(), w.initler.end(), pred); };
            EXPECT_LT(yer([&](const std::string& b) { return b == enjekte; }),
                      yer([](const std::string& b) { return b.find("var n=\"zkVeri\"") != std::string::npos; }));
        };
        yerelPencere(program(anahtar), baslik);
        EXPECT_TRUE(calisti) << anahtar;
        EXPECT_FALSE(tamEkranMi()) << "closed before the delay: " << anahtar;
    }
}

TEST_F(YerelPencereTest, BindingsAnswerThePage) {
    bool calisti = false;
    d().calisirken = [&](sahte::SahteWebView& w) {
        calisti = true;
        const auto once = adlar(veri());
        EXPECT_EQ(cagir(w, 1, "zkVeri", {"Urunler"}), cozum(1, ""));
        EXPECT_EQ(cagir(w, 2, "zkVeriYaz", {"Urunler", "[]"}), cozum(2, false));
        EXPECT_EQ(cagir(w, 3, "zkVeriYaz", {"urun.ler", "[]"}), cozum(3, false));
        EXPECT_EQ(adlar(veri()), once) << "a bad name touches nothing";

        EXPECT_EQ(cagir(w, 4, "zkVeriYaz", {"urunler", "[{\"ad\":\"Çay\"}]"}), cozum(4, true));
        EXPECT_EQ(oku(veri() / "urunler.json"), "[{\"ad\":\"Çay\"}]");
        EXPECT_EQ(cagir(w, 5, "zkVeri", {"urunler"}), cozum(5, "[{\"ad\":\"Çay\"}]"));
        EXPECT_EQ(cagir(w, 6, "zkVeri", {"hic"}), cozum(6, ""));

        // Bytes that are not UTF-8 reach the page as replacement characters.
        koy(veri() / "elle.json",
            "a\xFF"
            "b");
        EXPECT_EQ(cagir(w, 7, "zkVeri", {"elle"}),
                  "window._rpc[7].resolve(\"a\xEF\xBF\xBD"
                  "b\"); window._rpc[7] = undefined");

        const fs::path disa = belgeler() / "rapor.csv";
        EXPECT_EQ(cagir(w, 8, "zkDisaKaydet", {" rapor.csv", "a;b"}), cozum(8, disa.string()));
        EXPECT_EQ(oku(disa),
                  "\xEF\xBB\xBF"
                  "a;b");
        EXPECT_EQ(cagir(w, 9, "zkDisaKaydet", {"a?b", "x"}), cozum(9, ""));

        EXPECT_EQ(cagir(w, 10, "zkSurum", kopru::json::array()), cozum(10, "1.1.0"));

        // zkKapat only queues the end of the loop.
        w.evaller.clear();
        w.mesajAl(R"({"id":11,"method":"zkKapat","params":[]})");
        EXPECT_FALSE(w.sonlandirildi);
        w.dondur();
        EXPECT_TRUE(w.sonlandirildi);
        EXPECT_EQ(w.evaller, std::vector<std::string>{cozum(11, nullptr)});
    };
    yerelPencere(program("tarsel"), "TARSEL");
    EXPECT_TRUE(calisti);
}

// What a page does with a document it cannot read: learn its state, keep it aside, read on.
TEST_F(YerelPencereTest, DocumentStateAndAsideCopyThroughTheBindings) {
    bool calisti = false;
    d().calisirken = [&](sahte::SahteWebView& w) {
        calisti = true;
        const std::string bozuk = "[{\"ad\":\"S\xFCt\"}";  // windows-1254 and cut short
        koy(veri() / "urunler.json", bozuk);
        const auto bilgi = [&](int id, const char* ad, bool utf8) {
            const std::string r = cagir(w, id, "zkVeriBilgi", {ad, utf8});
            const std::string on = "window._rpc[" + std::to_string(id) + "].resolve(";
            EXPECT_EQ(r.rfind(on, 0), 0u) << r;
            return kopru::json::parse(r.substr(on.size(), r.find("); window._rpc") - on.size()));
        };
        const auto b = bilgi(1, "urunler", true);
        EXPECT_EQ(b["boyut"], bozuk.size());
        EXPECT_EQ(b["utf8"], false);
        const std::string damga = b["damga"];
        EXPECT_FALSE(damga.empty());
        EXPECT_EQ(bilgi(2, "urunler", false)["utf8"], true) << "not checked unless asked";
        EXPECT_EQ(bilgi(3, "hic", true)["damga"], "");
        EXPECT_EQ(bilgi(4, "Urunler", true)["damga"], "");

        EXPECT_EQ(cagir(w, 5, "zkVeriAyir", {"urunler", "0:0"}), cozum(5, "")) << "another file than the one read";
        const std::string r = cagir(w, 6, "zkVeriAyir", {"urunler", damga});
        const auto m = desen::ara(r, R"re(resolve\("(urunler-bozuk-\d{8}-\d{4})"\))re");
        ASSERT_TRUE(m) << r;
        EXPECT_EQ(oku(veri() / ((*m)[1] + ".json")), bozuk);
        EXPECT_EQ(cagir(w, 7, "zkVeriAyir", {"../x", ""}), cozum(7, ""));
    };
    yerelPencere(program("tarsel"), "TARSEL");
    EXPECT_TRUE(calisti);
}

// The large-document bindings answer from the store's thread; the page sees the same
// reply scripts as for any binding, and argument mismatches are rejected as usual.
TEST_F(YerelPencereTest, DocumentsInPiecesThroughTheBindings) {
    bool calisti = false;
    d().calisirken = [&](sahte::SahteWebView& w) {
        calisti = true;
        const auto sonra = [&w](int id, const std::string& ad, const kopru::json& p) {
            w.evaller.clear();
            const int once = w.uyandirma.load();
            w.mesajAl(kopru::json{{"id", id}, {"method", ad}, {"params", p}}.dump());
            EXPECT_TRUE(kuyrugaGeldi(w, once)) << ad;
            w.dondur();
            return w.evaller.empty() ? "" : w.evaller.back();
        };
        ASSERT_TRUE(veriYaz("urunler", "[0]"));
        EXPECT_EQ(sonra(1, "zkVeriYazAc", {"urunler"}), cozum(1, 1));
        EXPECT_EQ(sonra(2, "zkVeriYazParca", {1, "[{\"ad\":"}), cozum(2, true));
        EXPECT_EQ(sonra(3, "zkVeriYazParca", {1, "\"Çay\"}]"}), cozum(3, true));
        const std::string metin = "[{\"ad\":\"Çay\"}]";
        EXPECT_EQ(sonra(4, "zkVeriYazBitir", {1}), cozum(4, {{"tamam", true}, {"ozet", metinOzeti(metin)}}));
        EXPECT_EQ(oku(veri() / "urunler.json"), metin);
        EXPECT_EQ(oku(veri() / "urunler.json.bak"), "[0]");

        const std::string damga = belgeBilgisi("urunler", false).damga;
        const auto acilis = [&](int oturum, bool ayni) {
            return kopru::json{{"ozet", metinOzeti(metin)}, {"damga", damga}, {"boyut", metin.size()}, {"utf8", true},
                               {"oturum", oturum},          {"ayni", ayni}};
        };
        EXPECT_EQ(sonra(5, "zkVeriAc", {"urunler", metinOzeti(metin)}), cozum(5, acilis(0, true)));
        EXPECT_EQ(sonra(6, "zkVeriAc", {"urunler", ""}), cozum(6, acilis(2, false)));
        EXPECT_EQ(sonra(7, "zkVeriParca", {2}), cozum(7, metin));
        EXPECT_EQ(sonra(8, "zkVeriParca", {2}), cozum(8, ""));
        EXPECT_EQ(sonra(9, "zkVeriParca", {2}), cozum(9, nullptr));

        // Put in place only over the text it was made from.
        EXPECT_EQ(sonra(13, "zkVeriYazAc", {"urunler"}), cozum(13, 3));
        EXPECT_EQ(sonra(14, "zkVeriYazParca", {3, "[1]"}), cozum(14, true));
        EXPECT_EQ(sonra(15, "zkVeriYazBitirEger", {3, metinOzeti("[0]")}),
                  cozum(15, {{"tamam", false}, {"ozet", ""}, {"degisti", true}}));
        EXPECT_EQ(oku(veri() / "urunler.json"), metin);
        EXPECT_EQ(sonra(16, "zkVeriYazAc", {"urunler"}), cozum(16, 4));
        EXPECT_EQ(sonra(17, "zkVeriYazParca", {4, "[1]"}), cozum(17, true));
        EXPECT_EQ(sonra(18, "zkVeriYazBitirEger", {4, metinOzeti(metin)}),
                  cozum(18, {{"tamam", true}, {"ozet", metinOzeti("[1]")}, {"degisti", false}}));
        EXPECT_EQ(oku(veri() / "urunler.json"), "[1]");

        EXPECT_EQ(sonra(10, "zkVeriYazAc", {"Urunler"}), cozum(10, 0));
        EXPECT_EQ(sonra(11, "zkVeriYazParca", {"1", "x"}),
                  kopru::hataBetigi(11, "type must be integer, but is string"));
        EXPECT_EQ(sonra(12, "zkVeriAc", {"urunler"}), kopru::hataBetigi(12, kopru::ARGUMAN_UYUSMAZ));
    };
    yerelPencere(program("tarsel"), "TARSEL");
    EXPECT_TRUE(calisti);
}

TEST_F(YerelPencereTest, KioskEntersFullScreenAfterTheDelay) {
    bool calisti = false;
    const auto bas = std::chrono::steady_clock::now();  // before the window, so before the task
    d().calisirken = [&](sahte::SahteWebView& w) {
        calisti = true;
        ASSERT_TRUE(kuyrugaGeldi(w, 0));  // nothing else queues in this window
        EXPECT_GE(std::chrono::steady_clock::now() - bas, 900ms);
        EXPECT_FALSE(tamEkranMi()) << "only queued so far";
        w.dondur();
        EXPECT_TRUE(tamEkranMi());
        EXPECT_TRUE(d().pencereler[&w].tamEkran);
    };
    yerelPencere(program("velto"), "VELTO Kiosk");
    EXPECT_TRUE(calisti);
}

TEST_F(YerelPencereTest, KioskAlreadyInFullScreenStaysThere) {
    bool calisti = false;
    d().calisirken = [&](sahte::SahteWebView& w) {
        calisti = true;
        EXPECT_EQ(cagir(w, 1, "zkTamEkran", kopru::json::array()), cozum(1, true));  // F11 in the page
        ASSERT_TRUE(kuyrugaGeldi(w, w.uyandirma.load()));
        w.dondur();
        EXPECT_TRUE(tamEkranMi());
        EXPECT_TRUE(d().pencereler[&w].tamEkran);
    };
    yerelPencere(program("velto"), "VELTO Kiosk");
    EXPECT_TRUE(calisti);
}

TEST_F(YerelPencereTest, LabelProgramNeverGoesFullScreenByItself) {
    d().calisirken = [&](sahte::SahteWebView& w) {
        const int once = w.uyandirma.load();
        EXPECT_FALSE(kuyrugaGeldi(w, once, 1300ms));
        w.dondur();
        EXPECT_FALSE(tamEkranMi());
    };
    yerelPencere(program("tarsel"), "TARSEL");
}

TEST_F(YerelPencereTest, KioskClosedByThePageBeforeTheDelayIsNotTouched) {
    d().calisirken = [&](sahte::SahteWebView& w) {
        cagir(w, 1, "zkKapat", kopru::json::array());
        ASSERT_TRUE(w.sonlandirildi);
        EXPECT_FALSE(kuyrugaGeldi(w, w.uyandirma.load(), 1300ms));
    };
    yerelPencere(program("velto"), "VELTO Kiosk");
    EXPECT_FALSE(tamEkranMi());
}

TEST_F(YerelPencereTest, StartTaskQueuesOnlyWhileOpen) {
    sahte::SahteWebView w{ViewOptions{}};
    {
        KioskBaslangici k;
        k.baslat(w, &w, 20ms);
        k.kapat();
    }
    {
        KioskBaslangici k;
        k.baslat(w, &w, 20ms);
    }  // closed by going out of scope
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(w.uyandirma.load(), 0);

    KioskBaslangici k;
    k.baslat(w, &w, 10ms);
    ASSERT_TRUE(kuyrugaGeldi(w, 0));
    k.kapat();
    w.dondur();
    EXPECT_TRUE(tamEkranMi());
}
