#pragma once
// Printing in the fake backend: each request is recorded and answered from a script.
#include <deque>
#include <vector>

#include "platform/baski.hpp"

namespace zelka::sahte {

struct BaskiIstegi {
    void* pencere;
    platform::BaskiSayfasi sayfa;
};

struct BaskiDurumu {
    std::vector<BaskiIstegi> istekler;
    std::deque<platform::BaskiSonucu> cevaplar;  // empty: Basildi
};

BaskiDurumu& baski();  // reset by assigning BaskiDurumu{}

}  // namespace zelka::sahte
