#include "local/baski.hpp"

#include <cmath>
#include <ctime>
#include <system_error>

#include "local/baski_kurallari.hpp"
#include "platform/platform.hpp"
#include "shell/indirme.hpp"
#include "shell/sonra_baglama.hpp"
#include "shell/teshis.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace fs = std::filesystem;
using platform::YaziciSecimi;

namespace {

bool kagitOlcusu(double mm) { return std::isfinite(mm) && mm >= 1 && mm <= 2000; }

kopru::json durum(std::string_view d) { return kopru::json{{"durum", d}}; }

const char* sonAdi(BaskiSonu s) {
    switch (s) {
        case BaskiSonu::Basildi:
            return "basildi";
        case BaskiSonu::Durdu:
            return "durdu";
        case BaskiSonu::Bekliyor:
            return "bekliyor";
        case BaskiSonu::Hata:
            break;
    }
    return "hata";
}

// The file a print to file suggests: in the user's documents, never over a file already there.
fs::path onerilenDosya(const std::string& program) {
    const std::time_t t = std::time(nullptr);
    std::tm yerel{};
#if defined(_WIN32)
    localtime_s(&yerel, &t);
#else
    localtime_r(&t, &yerel);
#endif
    // Made when missing: a file printer offers no file in a folder that is not there.
    const fs::path klasor = platform::kullaniciBelgeleri();
    std::error_code ec;
    fs::create_directories(klasor, ec);
    return bosYol(klasor, baskiDosyaAdi(program, yerel));
}

}  // namespace

Baski::Baski(WebView& w, std::string program, std::chrono::milliseconds sabir)
    : w_(w), program_(std::move(program)), sabir_(sabir) {}

Baski::~Baski() = default;

void Baski::yaziciSec(double genislik, double yukseklik, WebView::Yanit yanit) {
    if (kapali_ || mesgul_ || !kagitOlcusu(genislik) || !kagitOlcusu(yukseklik)) return yanit(durum("hata"));
    mesgul_ = true;
    secim_.reset();
    istenen_ = platform::Kagit{"", genislik, yukseklik};
    const auto standart = platform::standartKagitlar();
    const auto kagit = kagitSec(genislik, yukseklik, {}, standart);
    platform::yaziciSor(w_.Window(), kagit, onerilenDosya(program_), [this, yanit](YaziciSecimi s) {
        mesgul_ = false;
        if (kapali_) return;
        switch (s.durum) {
            case YaziciSecimi::Durum::Iptal:
                return yanit(durum("iptal"));
            case YaziciSecimi::Durum::Sayfada:
                return yanit(durum("sayfa"));
            case YaziciSecimi::Durum::Hata:
                return yanit(durum("hata"));
            case YaziciSecimi::Durum::Secildi:
                break;
        }
        kopru::json j{{"durum", "secildi"},
                      {"yazici", s.yazici},
                      {"dpi", dpiOku(s.cozunurluk)},
                      {"dosya", s.dosya.empty() ? std::string() : yolMetni(s.dosya)}};
        secim_ = std::move(s);
        yanit(std::move(j));
    });
}

void Baski::yazdir(int sayfaSayisi, WebView::Yanit yanit) {
    if (kapali_ || mesgul_ || !secim_ || !istenen_) return yanit(durum("hata"));
    mesgul_ = true;
    YaziciSecimi secim = std::move(*secim_);
    secim_.reset();  // one print per choice
    if (!secim.dosya.empty()) {
        std::error_code ec;
        fs::create_directories(secim.dosya.parent_path(), ec);
    }
    const auto standart = platform::standartKagitlar();
    const auto kagit = kagitSec(istenen_->genislikMm, istenen_->yukseklikMm, secim.kagitlar, standart);
    auto izleyici = std::make_shared<BaskiIzleyici>(sabir_, BaskiIzleyici::Saat::now());
    const auto sayfalar = basilanSayfalar(sayfaSayisi, secim.araliklar, secim.kume);
    const std::string dosya = secim.dosya.empty() ? std::string() : yolMetni(secim.dosya);
    platform::secileniYazdir(
        w_.Window(), kagit,
        [this, izleyici, yanit, sayfalar, dosya, yazici = secim.yazici](const platform::IsOlayi& o) {
            const auto son = izleyici->bildir(o.durum, o.an);
            if (!son) return false;
            mesgul_ = false;
            if (*son == BaskiSonu::Durdu)
                teshis("print job on " + yazici + " was cancelled or aborted by the print system");
            if (*son == BaskiSonu::Bekliyor)
                teshis("print job on " + yazici + " has not finished within " + std::to_string(sabir_.count()) +
                       " ms; the user is asked");
            if (!kapali_) yanit(kopru::json{{"durum", sonAdi(*son)}, {"dosya", dosya}, {"sayfalar", sayfalar}});
            return true;
        });
}

void Baski::kapat() {
    if (kapali_) return;
    kapali_ = true;
    platform::baskiBirak(w_.Window());
}

void baskiBaglamalari(WebView& w, Baski& baski) {
    using Yanit = WebView::Yanit;
    (void)w.BindSonra("zkYaziciSec", kopru::sonra<double, double>([&baski](double g, double y, Yanit yanit) {
                          baski.yaziciSec(g, y, std::move(yanit));
                      }));
    (void)w.BindSonra("zkYazdir",
                      kopru::sonra<int>([&baski](int n, Yanit yanit) { baski.yazdir(n, std::move(yanit)); }));
}

}  // namespace zelka
