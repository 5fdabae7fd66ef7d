#include "local/baski_kurallari.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelka {

using platform::IsDurumu;
using platform::Kagit;

namespace {

bool ayniBoy(const Kagit& k, double genislik, double yukseklik) {
    return std::abs(k.genislikMm - genislik) < KAGIT_PAYI_MM && std::abs(k.yukseklikMm - yukseklik) < KAGIT_PAYI_MM;
}

}  // namespace

Kagit kagitSec(double genislik, double yukseklik, std::span<const Kagit> yazicinin, std::span<const Kagit> standart) {
    for (const auto* liste : {&yazicinin, &standart})
        for (const auto& k : *liste)
            if (!k.ad.empty() && ayniBoy(k, genislik, yukseklik)) return k;
    return {"", genislik, yukseklik};
}

int dpiOku(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    int n = 0;
    size_t basamak = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && basamak < 5; ++i, ++basamak) n = n * 10 + (s[i] - '0');
    if (!basamak || (i < s.size() && s[i] >= '0' && s[i] <= '9')) return 0;
    const std::string_view kalan = s.substr(i);
    // What may follow the figure: nothing, a second figure, or the unit.
    const bool tamam = kalan.empty() || kalan == "dpi" || (kalan.starts_with('x') && kalan.size() > 1);
    if (!tamam || n < 50 || n > 4800) return 0;
    return n;
}

std::vector<int> basilanSayfalar(int toplam, std::span<const platform::SayfaAraligi> araliklar,
                                 platform::SayfaKumesi kume) {
    std::vector<bool> secili(static_cast<size_t>(std::max(toplam, 0)) + 1, araliklar.empty());
    for (const auto& a : araliklar)
        for (int p = std::max(a.bas, 1); p <= std::min(a.son, toplam); ++p) secili[static_cast<size_t>(p)] = true;
    std::vector<int> r;
    for (int p = 1; p <= toplam; ++p) {
        if (!secili[static_cast<size_t>(p)]) continue;
        if (kume == platform::SayfaKumesi::Tekler && p % 2 == 0) continue;
        if (kume == platform::SayfaKumesi::Ciftler && p % 2 == 1) continue;
        r.push_back(p);
    }
    return r;
}

BaskiIzleyici::BaskiIzleyici(std::chrono::milliseconds sabir, Saat::time_point baslangic)
    : sabir_(sabir), degisti_(baslangic) {}

std::optional<BaskiSonu> BaskiIzleyici::bildir(std::optional<IsDurumu> durum, Saat::time_point an) {
    if (durum && *durum != durum_) {
        durum_ = *durum;
        degisti_ = an;
    }
    switch (durum_) {
        case IsDurumu::Bitti:
            return BaskiSonu::Basildi;
        case IsDurumu::Durduruldu:
            return BaskiSonu::Durdu;
        case IsDurumu::Hata:
            return BaskiSonu::Hata;
        case IsDurumu::Basiliyor:
            if (an - degisti_ >= 5 * sabir_) return BaskiSonu::Bekliyor;
            return std::nullopt;
        case IsDurumu::Kuyrukta:
        case IsDurumu::Bekletiliyor:
            if (an - degisti_ >= sabir_) return BaskiSonu::Bekliyor;
            return std::nullopt;
    }
    return std::nullopt;
}

std::string baskiDosyaAdi(std::string_view program, const std::tm& z) {
    char tarih[64];
    std::snprintf(tarih, sizeof tarih, "%04d-%02d-%02d %02d.%02d", z.tm_year + 1900, z.tm_mon + 1, z.tm_mday, z.tm_hour,
                  z.tm_min);
    return std::string(program) + " etiketleri " + tarih + ".pdf";
}

}  // namespace zelka
