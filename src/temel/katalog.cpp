#include "temel/katalog.hpp"

#include <map>

#include "yapi_ayarlari.hpp"

namespace zelka {

namespace {

std::string kok(std::string_view host, std::string_view yol) {
    std::string s = std::string(yapi::URL_SCHEME) + "://" + std::string(host);
    if (!yapi::URL_PORT.empty()) s += ":" + std::string(yapi::URL_PORT);
    return s + std::string(yol);
}

const std::map<std::string, std::string, std::less<>>& adlar() {
    static const std::map<std::string, std::string, std::less<>> tablo{
        {"telvo", "TELVO Kasa"},     {"bakros", "BAKROS B2B"},    {"dorvik", "DORVIK Büro"},
        {"palon", "PALON Personel"}, {"runelo", "RUNELO Filo"},   {"marun", "MARUN Satış"},
        {"lms", "SORVEN"},           {"lumeko", "LUMEKO Yıkama"}, {"zimvar", "ZIMVAR Pazaryeri"},
        {"tarsel", "TARSEL"},        {"velto", "VELTO Kiosk"},
    };
    return tablo;
}

}  // namespace

std::string uygulamaAdresi(std::string_view anahtar) {
    const std::string alan(yapi::VENDOR_DOMAIN);
    if (anahtar == "zelka") return kok(alan, "/admin");
    return kok(std::string(anahtar) + "." + alan, "/");
}

const std::vector<uygulama>& uygulamalar() {
    static const std::vector<uygulama> katalog = [] {
        std::vector<uygulama> k{
            {"orben", "ORBEN", "Ön muhasebe, stok, e-Fatura ve kasa", "", "İşletme"},
            {"telvo", "TELVO", "Mağaza ve restoran satış noktası", "", "İşletme"},
            {"marun", "MARUN", "Müşteri, teklif ve satış takibi", "", "İşletme"},
            {"dorvik", "DORVIK", "Mali müşavir bürosu yönetimi", "", "İşletme"},
            {"palon", "PALON", "Personel, izin ve bordro", "", "İşletme"},
            {"runelo", "RUNELO", "Araç, yakıt, bakım ve sürücü takibi", "", "İşletme"},
            {"bakros", "BAKROS-B2B", "Bayi portalı, depo ve sipariş", "", "İşletme"},
            {"zimvar", "ZIMVAR", "Pazaryeri ve e-ticaret entegrasyonu", "", "İşletme"},
            {"lumeko", "LUMEKO", "Oto yıkama NFC kartlı kontör sistemi", "", "Hizmet"},
            {"lms", "SORVEN", "Online eğitim, sınav ve sertifika", "", "Hizmet"},
            {"zelka", "ZELKA Yönetim", "Ekosistem yönetim paneli", "", "Yönetim"},
        };
        for (auto& e : k) e.Adres = uygulamaAdresi(e.Anahtar);
        return k;
    }();
    return katalog;
}

const std::vector<uygulama>& yerelProgramlar() {
    static const std::vector<uygulama> katalog{
        {"tarsel", "TARSEL", "Raf etiketi, barkod ve fiyat etiketi", "", "Program"},
        {"velto", "VELTO Kiosk", "Mağaza içi fiyat gör ekranı", "", "Program"},
    };
    return katalog;
}

const uygulama* bul(const std::vector<uygulama>& katalog, std::string_view anahtar) {
    for (const auto& e : katalog)
        if (e.Anahtar == anahtar) return &e;
    return nullptr;
}

std::string gorunenAd(const uygulama& e) {
    const auto& t = adlar();
    if (auto it = t.find(e.Anahtar); it != t.end()) return it->second;
    return e.Ad;
}

}  // namespace zelka
