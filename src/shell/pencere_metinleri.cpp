#include "shell/pencere_metinleri.hpp"

#include "shell/koken.hpp"
#include "temel/utf8.hpp"

namespace zelka {

namespace {

constexpr std::string_view TIRE = " \xE2\x80\x94 ";  // " — "
constexpr size_t DIYALOG_EN_COK = 2000;

}  // namespace

std::string yabanciBaslik(std::string_view konak, std::string_view ad) {
    return std::string(konak) + std::string(TIRE) + std::string(ad);
}

std::string yabanciUyarisi(std::string_view konak) {
    return "Bu sayfa ZELKA'ya ait değil: " + std::string(konak) +
           ". ZELKA parolanızı ya da bilgilerinizi burada girmeyin.";
}

std::string geriDonDugmesi(std::string_view ad) { return std::string(ad) + " ana sayfasına dön"; }

std::string sayfaDiyaloguBasligi(std::string_view ad, std::string_view sayfaAdresi) {
    const std::string konak =
        sayfaAdresi.starts_with(std::string(GOMULU_SEMA) + ":") ? std::string() : adresKonagi(sayfaAdresi);
    if (konak.empty()) return std::string(ad);
    return std::string(ad) + std::string(TIRE) + konak;
}

std::string diyalogMetni(std::string_view metin) {
    size_t karakter = 0, i = 0;
    while (i < metin.size() && karakter < DIYALOG_EN_COK) {
        ++i;
        while (i < metin.size() && (static_cast<unsigned char>(metin[i]) & 0xC0) == 0x80) ++i;
        ++karakter;
    }
    if (i >= metin.size()) return std::string(metin);
    return std::string(metin.substr(0, i)) + "\xE2\x80\xA6";
}

std::string pencereBasligi(std::string_view sayfaBasligi, std::string_view taban) {
    // A caption shows a few dozen characters; a page's title may be megabytes long.
    constexpr size_t EN_COK_KARAKTER = 256;
    std::string t(kirp(sayfaBasligi));
    size_t karakter = 0, i = 0;
    while (i < t.size() && karakter < EN_COK_KARAKTER) {
        i += utf8Birim(t, i).boy;
        ++karakter;
    }
    if (i < t.size()) t = std::string(kirp(std::string_view(t).substr(0, i))) + "\xE2\x80\xA6";
    if (t.empty()) return std::string(taban);
    if (t.find(taban) != std::string::npos) return t;
    return t + " \xE2\x80\x94 " + std::string(taban);
}

}  // namespace zelka
