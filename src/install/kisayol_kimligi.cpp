#include "install/kisayol_kimligi.hpp"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "install/kopya.hpp"
#include "temel/utf8.hpp"  // the link keeps its texts in UTF-16
#include "temel/yol.hpp"

namespace zelka {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t BASLIK_BOYU = 0x4C;
constexpr uint32_t OZELLIK_BLOGU = 0xA0000009;  // the property store block
constexpr uint32_t DEPO_SURUMU = 0x53505331;    // "1SPS"
constexpr uint32_t KIMLIK_NO = 5;
constexpr uint16_t VT_LPWSTR = 0x001F;
// The shell link class, and the property set of System.AppUserModel.*, as stored (little-endian fields).
constexpr std::array<unsigned char, 16> BAGLANTI_SINIFI = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                           0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::array<unsigned char, 16> KIMLIK_KUMESI = {0x55, 0x28, 0x4C, 0x9F, 0x79, 0x9F, 0x39, 0x4B,
                                                         0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3};

uint32_t oku32(std::string_view s, size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[i])) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[i + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[i + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[i + 3])) << 24;
}
uint16_t oku16(std::string_view s, size_t i) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[i]) | static_cast<unsigned char>(s[i + 1]) << 8);
}
void yaz32(std::string& s, uint32_t v) {
    for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
}
void yaz16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
bool esit(std::string_view s, size_t i, const std::array<unsigned char, 16>& g) {
    for (size_t k = 0; k < g.size(); ++k)
        if (static_cast<unsigned char>(s[i + k]) != g[k]) return false;
    return true;
}

// Where the parts of a link lie: its extra data blocks (offset and size each) and the end
// of the block list (the terminal block, or the end of the file when it has none).
struct Duzen {
    size_t ekBasi = 0;
    std::vector<std::pair<size_t, size_t>> bloklar;
    size_t ekSonu = 0;
};

Sonuc<Duzen> duzen(std::string_view s) {
    auto bozuk = [] { return kullaniciHatasi("kısayol dosyası okunamadı"); };
    if (s.size() < BASLIK_BOYU || oku32(s, 0) != BASLIK_BOYU || !esit(s, 4, BAGLANTI_SINIFI)) return bozuk();
    const uint32_t bayrak = oku32(s, 0x14);
    size_t i = BASLIK_BOYU;
    if (bayrak & 0x1) {  // the target's item list
        if (i + 2 > s.size()) return bozuk();
        i += 2 + oku16(s, i);
    }
    if (bayrak & 0x2) {  // where the target lies
        if (i + 4 > s.size()) return bozuk();
        const uint32_t n = oku32(s, i);
        if (n < 4) return bozuk();
        i += n;
    }
    const size_t birim = (bayrak & 0x80) ? 2 : 1;
    for (uint32_t b : {0x4u, 0x8u, 0x10u, 0x20u, 0x40u}) {  // name, relative path, folder, arguments, icon
        if (!(bayrak & b)) continue;
        if (i + 2 > s.size()) return bozuk();
        i += 2 + birim * oku16(s, i);
    }
    if (i > s.size()) return bozuk();
    Duzen d;
    d.ekBasi = i;
    while (i + 4 <= s.size()) {
        const uint32_t n = oku32(s, i);
        if (n < 4) break;  // the terminal block
        if (n < 8 || n > s.size() - i) return bozuk();
        d.bloklar.emplace_back(i, n);
        i += n;
    }
    d.ekSonu = i;
    return d;
}

// One property of a storage: its whole bytes and its number.
struct Deger {
    uint32_t no;
    std::string_view bayt;
};

// A property store block's storages, each as its bytes; nullopt when they do not parse.
std::optional<std::vector<std::string_view>> depolar(std::string_view blok) {
    std::vector<std::string_view> v;
    size_t i = 8;
    while (i + 4 <= blok.size()) {
        const uint32_t n = oku32(blok, i);
        if (n == 0) return v;
        if (n < 24 || n > blok.size() - i || oku32(blok, i + 4) != DEPO_SURUMU) return std::nullopt;
        v.push_back(blok.substr(i, n));
        i += n;
    }
    return std::nullopt;
}

std::optional<std::vector<Deger>> degerler(std::string_view depo) {
    std::vector<Deger> v;
    size_t i = 24;
    while (i + 4 <= depo.size()) {
        const uint32_t n = oku32(depo, i);
        if (n == 0) return v;
        if (n < 9 || n > depo.size() - i) return std::nullopt;
        v.push_back({oku32(depo, i + 4), depo.substr(i, n)});
        i += n;
    }
    return std::nullopt;
}

std::string kimlikDegeri(std::string_view kimlik) {
    std::u16string k = utf16(kimlik);
    k += u'\0';
    std::string metin;
    for (char16_t c : k) yaz16(metin, static_cast<uint16_t>(c));
    while (metin.size() % 4) metin += '\0';
    std::string d;
    yaz32(d, static_cast<uint32_t>(4 + 4 + 1 + 2 + 2 + 4 + metin.size()));
    yaz32(d, KIMLIK_NO);
    d += '\0';
    yaz16(d, VT_LPWSTR);
    yaz16(d, 0);
    yaz32(d, static_cast<uint32_t>(k.size()));
    return d + metin;
}

std::string depoYaz(const std::vector<std::string>& degerler) {
    std::string govde;
    for (const auto& d : degerler) govde += d;
    std::string s;
    yaz32(s, static_cast<uint32_t>(4 + 4 + 16 + govde.size() + 4));
    yaz32(s, DEPO_SURUMU);
    s.append(reinterpret_cast<const char*>(KIMLIK_KUMESI.data()), KIMLIK_KUMESI.size());
    s += govde;
    yaz32(s, 0);
    return s;
}

// The property store block with the identity in it; an existing block keeps its other
// storages and properties in their order.
Sonuc<std::string> kimlikBlogu(std::optional<std::string_view> eski, std::string_view kimlik) {
    std::vector<std::string> parcalar;
    bool konuldu = false;
    if (eski) {
        auto v = depolar(*eski);
        if (!v) return kullaniciHatasi("kısayolun özellik bloğu okunamadı");
        for (auto depo : *v) {
            if (!esit(depo, 8, KIMLIK_KUMESI)) {
                parcalar.emplace_back(depo);
                continue;
            }
            auto d = degerler(depo);
            if (!d) return kullaniciHatasi("kısayolun özellik bloğu okunamadı");
            std::vector<std::string> yeni;
            for (const auto& x : *d) {
                if (x.no != KIMLIK_NO) {
                    yeni.emplace_back(x.bayt);
                } else if (!konuldu) {
                    yeni.push_back(kimlikDegeri(kimlik));
                    konuldu = true;
                }
            }
            if (!konuldu) yeni.push_back(kimlikDegeri(kimlik));
            konuldu = true;
            parcalar.push_back(depoYaz(yeni));
        }
    }
    if (!konuldu) parcalar.push_back(depoYaz({kimlikDegeri(kimlik)}));
    std::string govde;
    for (const auto& p : parcalar) govde += p;
    std::string b;
    yaz32(b, static_cast<uint32_t>(8 + govde.size() + 4));
    yaz32(b, OZELLIK_BLOGU);
    b += govde;
    yaz32(b, 0);
    return b;
}

}  // namespace

Sonuc<std::string> kimlikliKisayol(std::string_view lnk, std::string_view kimlik) {
    auto d = duzen(lnk);
    if (!d) return ilet(d);
    std::optional<std::string_view> eski;
    for (auto [i, n] : d->bloklar)
        if (oku32(lnk, i + 4) == OZELLIK_BLOGU) eski = lnk.substr(i, n);
    auto blok = kimlikBlogu(eski, kimlik);
    if (!blok) return ilet(blok);

    std::string s(lnk.substr(0, d->ekBasi));
    bool yazildi = false;
    for (auto [i, n] : d->bloklar) {
        if (oku32(lnk, i + 4) != OZELLIK_BLOGU) {
            s += lnk.substr(i, n);
        } else if (!yazildi) {
            s += *blok;
            yazildi = true;
        }
    }
    if (!yazildi) s += *blok;
    yaz32(s, 0);
    // Whatever followed the terminal block stays behind it.
    if (d->ekSonu + 4 <= lnk.size()) s += lnk.substr(d->ekSonu + 4);
    return s;
}

std::optional<std::string> kisayolKimligi(std::string_view lnk) {
    auto d = duzen(lnk);
    if (!d) return std::nullopt;
    for (auto [i, n] : d->bloklar) {
        if (oku32(lnk, i + 4) != OZELLIK_BLOGU) continue;
        auto v = depolar(lnk.substr(i, n));
        if (!v) return std::nullopt;
        for (auto depo : *v) {
            if (!esit(depo, 8, KIMLIK_KUMESI)) continue;
            auto degs = degerler(depo);
            if (!degs) return std::nullopt;
            for (const auto& x : *degs) {
                const std::string_view b = x.bayt;
                if (x.no != KIMLIK_NO || b.size() < 17 || oku16(b, 9) != VT_LPWSTR) continue;
                const uint32_t uzunluk = oku32(b, 13);
                if (uzunluk == 0 || 17 + 2ull * uzunluk > b.size()) return std::nullopt;
                std::u16string k;
                for (uint32_t j = 0; j + 1 < uzunluk; ++j) k += static_cast<char16_t>(oku16(b, 17 + 2 * j));
                return utf8(k);
            }
        }
    }
    return std::nullopt;
}

Sonuc<void> kisayollaraKimlikYaz(const std::vector<platform::Kisayol>& kisayollar) {
    for (const auto& k : kisayollar) {
        fs::path dosya = k.dosya;
        dosya += ".lnk";
        if (auto r = kisayolaKimlikYaz(dosya, k.kimlik); !r) return r;
    }
    return {};
}

Sonuc<void> kisayolaKimlikYaz(const fs::path& dosya, std::string_view kimlik) {
    std::ifstream in(dosya, std::ios::binary);
    if (!in) return kullaniciHatasi(yolMetni(dosya) + ": kısayol yok");
    const std::string eski((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    auto yeni = kimlikliKisayol(eski, kimlik);
    if (!yeni) return std::unexpected(Hata{yolMetni(dosya) + ": " + yeni.error().metin, yeni.error().tur});
    // Written beside it and renamed over it: the shortcut is never half written.
    fs::path gecici = dosya;
    gecici += ".yeni";
    if (auto y = dosyaYaz(gecici, *yeni); !y) return y;
    std::error_code ec;
    fs::rename(gecici, dosya, ec);
    if (ec) {
        std::error_code yok;
        fs::remove(gecici, yok);
        return std::unexpected(sistemHatasi(dosya, ec));
    }
    return {};
}

}  // namespace zelka
