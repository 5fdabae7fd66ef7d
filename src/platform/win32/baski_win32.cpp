// WebView2 prints the page through the page's own print function, which sets the paper
// with CSS and tells nobody whether the user printed: the host has nothing to add.
#include "platform/yazdirma.hpp"

namespace zelka::platform {

std::vector<Kagit> standartKagitlar() { return {}; }

void yaziciSor(void*, const Kagit&, const std::filesystem::path&, std::function<void(YaziciSecimi)> sonra) {
    YaziciSecimi s;
    s.durum = YaziciSecimi::Durum::Sayfada;
    sonra(std::move(s));
}

void secileniYazdir(void*, const Kagit&, IsIzleyici izle) {
    izle(IsOlayi{IsDurumu::Hata, std::chrono::steady_clock::now()});
}

void baskiBirak(void*) {}

}  // namespace zelka::platform
