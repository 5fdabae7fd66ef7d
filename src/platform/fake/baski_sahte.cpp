#include "platform/fake/baski_sahte.hpp"

#include <chrono>

namespace zelka::sahte {

BaskiDurumu& baski() {
    static BaskiDurumu d;
    return d;
}

}  // namespace zelka::sahte

namespace zelka::platform {

std::vector<Kagit> standartKagitlar() { return sahte::baski().standart; }

void yaziciSor(void* pencere, const Kagit& kagit, const std::filesystem::path& onerilen,
               std::function<void(YaziciSecimi)> sonra) {
    auto& d = sahte::baski();
    d.sorular.push_back({pencere, kagit, onerilen});
    YaziciSecimi s;
    s.durum = YaziciSecimi::Durum::Secildi;
    s.yazici = "Sahte yazıcı";
    if (!d.secimler.empty()) {
        s = d.secimler.front();
        d.secimler.pop_front();
    }
    sonra(std::move(s));
}

void secileniYazdir(void*, const Kagit& kagit, IsIzleyici izle) {
    auto& d = sahte::baski();
    d.basilanlar.push_back(kagit);
    std::vector<IsOlayi> olaylar{{IsDurumu::Bitti, std::chrono::steady_clock::now()}};
    if (!d.isler.empty()) {
        olaylar = d.isler.front();
        d.isler.pop_front();
    }
    for (const auto& o : olaylar)
        if (izle(o)) return;
    d.izleyen = std::move(izle);
}

void baskiBirak(void*) {
    auto& d = sahte::baski();
    ++d.birakilan;
    d.izleyen = nullptr;
}

}  // namespace zelka::platform
