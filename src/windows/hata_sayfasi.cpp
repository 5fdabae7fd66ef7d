#include "windows/hata_sayfasi.hpp"

#include <utility>
#include <vector>

#include "windows/baslatici_sayfa.hpp"

namespace zelka {

std::string htmlMetni(std::string_view metin) {
    std::string s;
    s.reserve(metin.size());
    for (const char c : metin) {
        switch (c) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '"': s += "&quot;"; break;
            case '\'': s += "&#39;"; break;
            default: s += c;
        }
    }
    return s;
}

std::string hataSayfasi(std::string_view sablon, std::string_view adres, std::string_view ayrinti) {
    return yerTutuculariDoldur(sablon, {{"{{ADRES}}", htmlMetni(adres)}, {"{{AYRINTI}}", htmlMetni(ayrinti)}});
}

void HataSayfasiIzi::yukleniyor(std::string adres) { bekleyen_ = std::move(adres); }

void HataSayfasiIzi::geldi(std::string_view adres) {
    gosterilen_ = !bekleyen_.empty() && adres == bekleyen_ ? bekleyen_ : std::string();
    bekleyen_.clear();
}

bool HataSayfasiIzi::indirmeHatadan(std::string_view indirmeAdresi) const {
    return !gosterilen_.empty() && indirmeAdresi == gosterilen_;
}

}  // namespace zelka
