#include "local/baski.hpp"

#include <cmath>

#include "platform/baski.hpp"

namespace zelka {

namespace {

bool kagitOlcusu(double mm) { return std::isfinite(mm) && mm >= 1 && mm <= 2000; }

}  // namespace

std::string yazdir(void* pencere, double genislikMm, double yukseklikMm) {
    if (!kagitOlcusu(genislikMm) || !kagitOlcusu(yukseklikMm)) return "hata";
    switch (platform::sayfaYazdir(pencere, {genislikMm, yukseklikMm})) {
        case platform::BaskiSonucu::Basildi: return "basildi";
        case platform::BaskiSonucu::Iptal: return "iptal";
        case platform::BaskiSonucu::Sayfada: return "sayfa";
        case platform::BaskiSonucu::Hata: break;
    }
    return "hata";
}

void baskiBaglamasi(WebView& w) {
    (void)w.Bind("zkYazdir", [&w](double genislik, double yukseklik) { return yazdir(w.Window(), genislik, yukseklik); });
}

}  // namespace zelka
