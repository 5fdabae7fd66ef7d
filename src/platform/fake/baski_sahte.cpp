#include "platform/fake/baski_sahte.hpp"

namespace zelka::sahte {

BaskiDurumu& baski() {
    static BaskiDurumu d;
    return d;
}

}  // namespace zelka::sahte

namespace zelka::platform {

BaskiSonucu sayfaYazdir(void* pencere, const BaskiSayfasi& sayfa) {
    auto& d = sahte::baski();
    d.istekler.push_back({pencere, sayfa});
    if (d.cevaplar.empty()) return BaskiSonucu::Basildi;
    const auto c = d.cevaplar.front();
    d.cevaplar.pop_front();
    return c;
}

}  // namespace zelka::platform
