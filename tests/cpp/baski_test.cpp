// Label printing: the rules every platform follows (paper, resolution, pages, a job's outcome,
// the print file's name) and the two bindings of the local program window over the fake
// platform, whose dialog and job answer from a script.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>

#include "dosya_yardim.hpp"
#include "local/baski.hpp"
#include "local/baski_kurallari.hpp"
#include "local/yerel_pencere.hpp"
#include "platform/fake/baski_sahte.hpp"
#include "sahte_ortam.hpp"
#include "shell/kopru.hpp"
#include "yapi_ayarlari.hpp"

using namespace zelka;
using platform::IsDurumu;
using platform::IsOlayi;
using platform::Kagit;
using platform::SayfaKumesi;
using platform::YaziciSecimi;
using namespace std::chrono_literals;

namespace {

const Kagit STANDART[] = {{"iso_a5", 148, 210}, {"iso_a4", 210, 297}, {"na_letter", 215.9, 279.4}};

}  // namespace

TEST(BaskiKurallari, ThePaperIsAskedForByTheNameItHas) {
    const Kagit yazicinin[] = {{"w162h90", 57.15, 31.75}, {"A4", 210.0, 296.9}, {"Custom.58x40mm", 0, 0}};
    const struct {
        double w, h;
        bool yaziciyla;
        const char* ad;
    } durumlar[] = {
        {210, 297, false, "iso_a4"},      // the system's name for the sheet
        {210.3, 296.7, false, "iso_a4"},  // a rounded size is the same paper
        {210, 297, true, "A4"},           // the driver's own name comes first
        {148, 210, true, "iso_a5"},       // the driver has none of that size: the system's
        {297, 210, false, ""},            // a sheet on its side is another paper
        {58, 40, true, ""},               // a label roll: exactly its size
        {210.6, 297, false, ""},          // more than half a millimetre off
    };
    for (const auto& d : durumlar) {
        const auto k =
            kagitSec(d.w, d.h, d.yaziciyla ? std::span<const Kagit>(yazicinin) : std::span<const Kagit>(), STANDART);
        EXPECT_EQ(k.ad, d.ad) << d.w << " x " << d.h;
        if (k.ad.empty()) {
            EXPECT_EQ(k.genislikMm, d.w);
            EXPECT_EQ(k.yukseklikMm, d.h);
        }
    }
}

TEST(BaskiKurallari, ResolutionOptions) {
    const std::pair<const char*, int> durumlar[] = {
        {"203dpi", 203}, {"300x300dpi", 300}, {"600", 600}, {" 203dpi", 203}, {"300dpi ", 0},
        {"", 0},         {"dpi", 0},          {"high", 0},  {"20dpi", 0},     {"9600dpi", 0},
        {"203dots", 0},  {"2030000dpi", 0},   {"300x", 0},
    };
    for (const auto& [metin, dpi] : durumlar) EXPECT_EQ(dpiOku(metin), dpi) << '"' << metin << '"';
}

TEST(BaskiKurallari, ThePagesADialogsChoicePrints) {
    using A = platform::SayfaAraligi;
    const struct {
        int toplam;
        std::vector<A> araliklar;
        SayfaKumesi kume;
        std::vector<int> sayfalar;
    } durumlar[] = {
        {3, {}, SayfaKumesi::Hepsi, {1, 2, 3}},
        {5, {{2, 3}, {5, 9}}, SayfaKumesi::Hepsi, {2, 3, 5}},
        {5, {{3, 3}, {1, 4}}, SayfaKumesi::Hepsi, {1, 2, 3, 4}},  // overlapping ranges: each page once
        {5, {}, SayfaKumesi::Tekler, {1, 3, 5}},
        {5, {{2, 5}}, SayfaKumesi::Ciftler, {2, 4}},
        {2, {{4, 6}}, SayfaKumesi::Hepsi, {}},  // pages the document does not have
        {0, {}, SayfaKumesi::Hepsi, {}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(basilanSayfalar(d.toplam, d.araliklar, d.kume), d.sayfalar) << d.toplam;
}

TEST(BaskiKurallari, AJobsOutcomeFollowsItsStates) {
    using S = BaskiIzleyici::Saat;
    const S::time_point t0{};
    const struct {
        const char* ne;
        std::vector<std::pair<std::optional<IsDurumu>, std::chrono::milliseconds>> olaylar;
        std::optional<BaskiSonu> sonuc;  // after the last report
    } durumlar[] = {
        {"printed",
         {{IsDurumu::Kuyrukta, 10ms}, {IsDurumu::Basiliyor, 300ms}, {IsDurumu::Bitti, 2s}},
         BaskiSonu::Basildi},
        {"cancelled in the queue", {{IsDurumu::Kuyrukta, 10ms}, {IsDurumu::Durduruldu, 5s}}, BaskiSonu::Durdu},
        {"not handed over", {{IsDurumu::Hata, 0ms}}, BaskiSonu::Hata},
        {"waiting, within the patience", {{IsDurumu::Kuyrukta, 0ms}, {std::nullopt, 9999ms}}, std::nullopt},
        {"waiting past the patience", {{IsDurumu::Kuyrukta, 0ms}, {std::nullopt, 10s}}, BaskiSonu::Bekliyor},
        {"never a state, past the patience", {{std::nullopt, 10s}}, BaskiSonu::Bekliyor},
        {"held past the patience", {{IsDurumu::Bekletiliyor, 1s}, {std::nullopt, 11s}}, BaskiSonu::Bekliyor},
        {"a change restarts the wait",
         {{IsDurumu::Kuyrukta, 0ms}, {IsDurumu::Bekletiliyor, 9s}, {std::nullopt, 18s}},
         std::nullopt},
        {"printing gets longer", {{IsDurumu::Basiliyor, 0ms}, {std::nullopt, 49s}}, std::nullopt},
        {"printing, stuck", {{IsDurumu::Basiliyor, 0ms}, {std::nullopt, 50s}}, BaskiSonu::Bekliyor},
        {"the same state again restarts nothing",
         {{IsDurumu::Kuyrukta, 0ms}, {IsDurumu::Kuyrukta, 6s}, {std::nullopt, 10s}},
         BaskiSonu::Bekliyor},
    };
    for (const auto& d : durumlar) {
        BaskiIzleyici iz(10s, t0);
        std::optional<BaskiSonu> son;
        for (const auto& [durum, an] : d.olaylar) son = iz.bildir(durum, t0 + an);
        EXPECT_EQ(son, d.sonuc) << d.ne;
    }
}

TEST(BaskiKurallari, ThePrintFilesName) {
    std::tm z{};
    z.tm_year = 127;
    z.tm_mon = 0;
    z.tm_mday = 9;
    z.tm_hour = 7;
    z.tm_min = 5;
    EXPECT_EQ(baskiDosyaAdi("TARSEL", z), "TARSEL etiketleri 2027-01-09 07.05.pdf");
}

namespace {

class BaskiTest : public SahteTest {
protected:
    void SetUp() override {
        SahteTest::SetUp();
        sahte::baski() = {};
        kok = std::filesystem::temp_directory_path() / ("zk-baski-" + std::to_string(::getpid()));
        std::filesystem::remove_all(kok);
        d().ortam["USERPROFILE"] = kok.string();
    }
    void TearDown() override { std::filesystem::remove_all(kok); }
    static sahte::BaskiDurumu& b() { return sahte::baski(); }

    // Runs the label program's window; `fn` gets a way to call a binding and read its answer.
    template <class F>
    void pencereyle(F fn) {
        bool calisti = false;
        d().calisirken = [&](sahte::SahteWebView& w) {
            calisti = true;
            int id = 0;
            const auto cagir = [&](const char* ad, const kopru::json& p) {
                w.evaller.clear();
                w.mesajAl(kopru::json{{"id", ++id}, {"method", ad}, {"params", p}}.dump());
                w.dondur();
                return cevap(w, id);
            };
            fn(w, cagir);
        };
        yerelPencere({"tarsel", "tarsel", "", "", "Program"}, "TARSEL");
        EXPECT_TRUE(calisti);
    }
    // The answer to call `id`, decoded; "reddedildi" for a rejection, null when none came.
    static kopru::json cevap(sahte::SahteWebView& w, int id) {
        const std::string n = std::to_string(id);
        const std::string basari = "window._rpc[" + n + "].resolve(", son = "); window._rpc[" + n + "] = undefined";
        for (const auto& e : w.evaller) {
            if (e.starts_with(basari) && e.ends_with(son))
                return kopru::json::parse(e.substr(basari.size(), e.size() - basari.size() - son.size()));
            if (e.starts_with("window._rpc[" + n + "].reject(")) return "reddedildi";
        }
        return nullptr;
    }
    std::filesystem::path kok;
};

}  // namespace

TEST_F(BaskiTest, AChosenPrintersResolutionAndFileReachThePage) {
    pencereyle([&](sahte::SahteWebView& w, auto cagir) {
        YaziciSecimi s;
        s.durum = YaziciSecimi::Durum::Secildi;
        s.yazici = "etiket";
        s.cozunurluk = "203dpi";
        b().secimler = {s};
        const auto j = cagir("zkYaziciSec", {58, 40});
        EXPECT_EQ(j, (kopru::json{{"durum", "secildi"}, {"yazici", "etiket"}, {"dpi", 203}, {"dosya", ""}}));
        ASSERT_EQ(b().sorular.size(), 1u);
        EXPECT_EQ(b().sorular[0].pencere, w.Window());
        EXPECT_EQ(b().sorular[0].kagit.ad, "");  // a roll: exactly its size
        EXPECT_EQ(b().sorular[0].kagit.genislikMm, 58);

        s.yazici = "Dosyaya Yazdır";
        s.cozunurluk = "";
        s.dosya = kok / "Documents" / "etiketler.pdf";
        b().secimler = {s};
        EXPECT_EQ(cagir("zkYaziciSec", {210, 297})["dosya"], (kok / "Documents" / "etiketler.pdf").string());
        EXPECT_EQ(b().sorular[1].kagit.ad, "iso_a4");  // a sheet: by its name
    });
}

TEST_F(BaskiTest, TheFilePrinterSuggestsAFreeFileInTheDocuments) {
    const auto belgeler = kok / "Documents";
    pencereyle([&](sahte::SahteWebView&, auto cagir) {
        (void)cagir("zkYaziciSec", {210, 297});
        const auto ilk = b().sorular.back().onerilen;
        EXPECT_EQ(ilk.parent_path(), belgeler);
        EXPECT_TRUE(ilk.filename().string().starts_with("TARSEL etiketleri ")) << ilk;
        EXPECT_EQ(ilk.extension(), ".pdf");
        dosya_yardim::koy(ilk, "%PDF");
        (void)cagir("zkYaziciSec", {210, 297});
        const auto ikinci = b().sorular.back().onerilen;
        EXPECT_NE(ikinci, ilk);  // never the last print's file
        EXPECT_EQ(ikinci.parent_path(), belgeler);
    });
}

TEST_F(BaskiTest, WhatThePageHearsOfTheDialog) {
    pencereyle([&](sahte::SahteWebView&, auto cagir) {
        for (const auto& [d, sonuc] :
             {std::pair{YaziciSecimi::Durum::Iptal, "iptal"}, std::pair{YaziciSecimi::Durum::Sayfada, "sayfa"},
              std::pair{YaziciSecimi::Durum::Hata, "hata"}}) {
            YaziciSecimi s;
            s.durum = d;
            b().secimler = {s};
            EXPECT_EQ(cagir("zkYaziciSec", {58, 40}), (kopru::json{{"durum", sonuc}}));
        }
        // None of them leaves a printer to print on.
        EXPECT_EQ(cagir("zkYazdir", {1}), (kopru::json{{"durum", "hata"}}));
        EXPECT_TRUE(b().basilanlar.empty());
    });
}

TEST_F(BaskiTest, PaperThatNoPrinterTakesIsRefusedBeforeTheDialog) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double sonsuz = std::numeric_limits<double>::infinity();
    pencereyle([&](sahte::SahteWebView&, auto cagir) {
        const std::pair<double, double> kotu[] = {{0, 297},      {210, 0},  {-58, 40},    {0.5, 40},
                                                  {2000.5, 297}, {nan, 40}, {58, sonsuz}, {-sonsuz, 40}};
        for (const auto& [w, h] : kotu)
            EXPECT_EQ(cagir("zkYaziciSec", {w, h}), (kopru::json{{"durum", "hata"}})) << w << " x " << h;
        EXPECT_TRUE(b().sorular.empty());
        // Arguments of the wrong kind are the bridge's rejection.
        EXPECT_EQ(cagir("zkYaziciSec", {"210mm", 297}), "reddedildi");
        EXPECT_EQ(cagir("zkYaziciSec", {210}), "reddedildi");
        EXPECT_EQ(cagir("zkYazdir", {"iki"}), "reddedildi");
        // The edges of what is taken.
        for (const auto& [w, h] : {std::pair{1.0, 1.0}, std::pair{2000.0, 2000.0}, std::pair{52.5, 29.7}})
            EXPECT_EQ(cagir("zkYaziciSec", {w, h})["durum"], "secildi");
    });
}

TEST_F(BaskiTest, APrintAnswersWithTheJobsOutcomeAndThePagesPrinted) {
    using S = std::chrono::steady_clock;
    pencereyle([&](sahte::SahteWebView& w, auto cagir) {
        // Printed: every page, on the printer's own name for the sheet.
        YaziciSecimi s;
        s.durum = YaziciSecimi::Durum::Secildi;
        s.yazici = "ofis";
        s.kagitlar = {{"Letter", 215.9, 279.4}, {"A4", 210, 297}};
        b().secimler = {s};
        (void)cagir("zkYaziciSec", {210, 297});
        b().isler = {{{IsDurumu::Kuyrukta, S::now()}, {IsDurumu::Basiliyor, S::now()}, {IsDurumu::Bitti, S::now()}}};
        EXPECT_EQ(cagir("zkYazdir", {3}), (kopru::json{{"durum", "basildi"}, {"dosya", ""}, {"sayfalar", {1, 2, 3}}}));
        ASSERT_EQ(b().basilanlar.size(), 1u);
        EXPECT_EQ(b().basilanlar[0].ad, "A4");
        // One print per choice.
        EXPECT_EQ(cagir("zkYazdir", {3}), (kopru::json{{"durum", "hata"}}));

        // Pages 2 to 3 of 4 asked for, the job cancelled in the print system.
        s.araliklar = {{2, 3}};
        b().secimler = {s};
        (void)cagir("zkYaziciSec", {210, 297});
        b().isler = {{{IsDurumu::Kuyrukta, S::now()}, {IsDurumu::Durduruldu, S::now()}}};
        EXPECT_EQ(cagir("zkYazdir", {4}), (kopru::json{{"durum", "durdu"}, {"dosya", ""}, {"sayfalar", {2, 3}}}));

        // Held: no answer while the job waits within the patience, "bekliyor" after it.
        s.araliklar = {};
        b().secimler = {s};
        (void)cagir("zkYaziciSec", {58, 40});
        const auto sabir = std::chrono::milliseconds(yapi::BASKI_SABRI_MS);
        const auto once = S::now();
        b().isler = {{{std::nullopt, once}}};
        EXPECT_EQ(cagir("zkYazdir", {1}), nullptr);
        const auto sonra = S::now();
        ASSERT_TRUE(b().izleyen);
        // A second print while one is under way is refused.
        EXPECT_EQ(cagir("zkYaziciSec", {58, 40}), (kopru::json{{"durum", "hata"}}));
        EXPECT_FALSE(b().izleyen(IsOlayi{std::nullopt, once + sabir - 1ms}));
        EXPECT_TRUE(b().izleyen(IsOlayi{std::nullopt, sonra + sabir}));
        // The page hears it, and may print again.
        w.evaller.clear();
        w.dondur();
        ASSERT_EQ(w.evaller.size(), 1u);
        EXPECT_NE(w.evaller[0].find(R"({"dosya":"","durum":"bekliyor","sayfalar":[1]})"), std::string::npos)
            << w.evaller[0];
        EXPECT_EQ(cagir("zkYaziciSec", {58, 40})["durum"], "secildi");
    });
}

TEST_F(BaskiTest, AFileThePrinterWritesIsNamedInTheAnswer) {
    pencereyle([&](sahte::SahteWebView&, auto cagir) {
        YaziciSecimi s;
        s.durum = YaziciSecimi::Durum::Secildi;
        s.dosya = kok / "Belgeler" / "yeni klasör" / "etiketler.pdf";
        b().secimler = {s};
        (void)cagir("zkYaziciSec", {210, 297});
        const auto j = cagir("zkYazdir", {1});
        EXPECT_EQ(j["durum"], "basildi");
        EXPECT_EQ(j["dosya"], s.dosya.string());
        // The folder the user named is there for the printer to write in.
        EXPECT_TRUE(std::filesystem::is_directory(s.dosya.parent_path()));
    });
}

TEST_F(BaskiTest, AWindowThatClosesDuringAJobHearsNothingMore) {
    using S = std::chrono::steady_clock;
    pencereyle([&](sahte::SahteWebView&, auto cagir) {
        (void)cagir("zkYaziciSec", {58, 40});
        b().isler = {{{IsDurumu::Kuyrukta, S::now()}}};
        EXPECT_EQ(cagir("zkYazdir", {1}), nullptr);
        EXPECT_TRUE(b().izleyen);
    });
    EXPECT_EQ(b().birakilan, 1);
    EXPECT_FALSE(b().izleyen);
}
