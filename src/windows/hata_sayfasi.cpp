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

}  // namespace zelka
