#include "install/plan.hpp"

#include "install/betikler.hpp"
#include "platform/klasorler.hpp"
#include "temel/gomulu.hpp"
#include "temel/yol.hpp"
#include "yapi_ayarlari.hpp"

namespace zelka {

namespace fs = std::filesystem;

namespace {

constexpr const char* BASLATICI_ACIKLAMA = "ZELKA ekosistem uygulamaları";

platform::Kisayol uygulamaKisayolu(const fs::path& klasor, const uygulama& e, const fs::path& kurulu) {
    return {klasor / metinYolu(e.Ad),
            kurulu,
            "--uygulama " + e.Anahtar,
            kurulu.parent_path() / "simge" / (e.Anahtar + ".ico"),
            e.Aciklama,
            "ZELKA.Masaustu." + e.Anahtar};
}

platform::Kisayol baslaticiKisayolu(const fs::path& klasor, const fs::path& kurulu) {
    return {klasor / metinYolu(yapi::URUN),
            kurulu,
            "",
            kurulu.parent_path() / "simge" / "zelka.ico",
            BASLATICI_ACIKLAMA,
            "ZELKA.Masaustu"};
}

platform::Kisayol tekilKisayolu(const fs::path& klasor, const uygulama& e, const fs::path& kurulu) {
    return {klasor / metinYolu(gorunenAd(e)),
            kurulu,
            "",
            kurulu.parent_path() / (e.Anahtar + ".ico"),
            e.Aciklama,
            "ZELKA." + e.Anahtar};
}

}  // namespace

std::vector<platform::Kisayol> baslaticiKisayollari(const fs::path& kurulu,
                                                    const std::vector<std::string>& masaustuAnahtarlari) {
    const fs::path menu = platform::baslatKlasoru();
    const fs::path masa = platform::masaustu();
    std::vector<platform::Kisayol> v{baslaticiKisayolu(menu, kurulu), baslaticiKisayolu(masa, kurulu)};
    for (const auto& e : uygulamalar()) v.push_back(uygulamaKisayolu(menu, e, kurulu));
    for (const auto& a : masaustuAnahtarlari)
        if (const uygulama* e = bul(uygulamalar(), a)) v.push_back(uygulamaKisayolu(masa, *e, kurulu));
    return v;
}

platform::KaldirmaKaydi baslaticiKaydi(const fs::path& kurulu) {
    platform::KaldirmaKaydi k;
    k.anahtar = std::string(BASLATICI_KAYDI);
    k.DisplayName = std::string(yapi::URUN);
    k.DisplayVersion = std::string(yapi::SURUM);
    k.Publisher = "ZELKA";
    k.DisplayIcon = kurulu.parent_path() / "simge" / "zelka.ico";
    k.kurulu = kurulu;
    k.menuKisayollari = {baslaticiKisayolu(platform::baslatKlasoru(), kurulu)};
    return k;
}

std::vector<platform::Kisayol> tekilKisayollari(const uygulama& e, const fs::path& kurulu) {
    return {tekilKisayolu(platform::baslatKlasoru(), e, kurulu), tekilKisayolu(platform::masaustu(), e, kurulu)};
}

platform::KaldirmaKaydi tekilKaydi(const uygulama& e, const fs::path& kurulu) {
    platform::KaldirmaKaydi k;
    k.anahtar = "ZELKA-" + e.Anahtar;
    k.DisplayName = gorunenAd(e);
    k.DisplayVersion = std::string(yapi::SURUM);
    k.Publisher = "ZELKA";
    k.DisplayIcon = kurulu.parent_path() / (e.Anahtar + ".ico");
    k.kurulu = kurulu;
    k.URLInfoAbout = e.Adres;
    k.menuKisayollari = {tekilKisayolu(platform::baslatKlasoru(), e, kurulu)};
    return k;
}

std::vector<std::string> simgeDosyalari() {
    constexpr std::string_view onek = "simge/";
    std::vector<std::string> v;
    for (auto ad : gomulu::adlar())
        if (ad.starts_with(onek) && ad.ends_with(".ico")) v.emplace_back(ad.substr(onek.size()));
    return v;
}

namespace {

std::vector<fs::path> programDosyalari(const std::string& program) {
    return {metinYolu(program), metinYolu(program + ".yeni"), "WebView2Loader.dll"};
}

}  // namespace

std::vector<fs::path> baslaticiDosyalari() {
    auto v = programDosyalari("ZELKA" + std::string(platform::calistirilabilirUzanti()));
    for (const auto& s : simgeDosyalari()) v.push_back(fs::path("simge") / metinYolu(s));
    return v;
}

std::vector<fs::path> tekilDosyalari(const uygulama& e) {
    auto v = programDosyalari(tekilDosya(e));
    v.push_back(metinYolu(e.Anahtar + ".ico"));
    return v;
}

fs::path kisayolKlasoru(const platform::Kisayol& k) { return k.hedef.parent_path(); }

}  // namespace zelka
