#include "install/kurulum.hpp"

#include <system_error>

#include "app/gomulu.hpp"
#include "app/klasorler.hpp"
#include "install/betikler.hpp"
#include "install/kopya.hpp"
#include "install/plan.hpp"
#include "install/yol_metni.hpp"
#include "platform/platform.hpp"
#include "yapi_ayarlari.hpp"

namespace zelka {

namespace {

KurulumSonucu basarisiz(Hata h) { return {{}, std::move(h)}; }

// Every ".ico" of the icon set under its own name; failures are not reported.
void simgeleriYaz(const fs::path& klasor) {
    constexpr std::string_view onek = "simge/";
    for (auto ad : gomulu::adlar()) {
        if (!ad.starts_with(onek) || !ad.ends_with(".ico")) continue;
        if (auto veri = gomulu::dosya(ad)) (void)dosyaYaz(klasor / std::string(ad.substr(onek.size())), *veri);
    }
}

}  // namespace

Sonuc<fs::path> KurulumSonucu::sonuc() const {
    if (hata) return std::unexpected(*hata);
    return yol;
}

KurulumSonucu kurulumYap(const std::vector<std::string>& masaustuAnahtarlari) {
    const fs::path simgeKlasoru = kurulumKlasoru() / "simge";
    std::error_code ec;
    fs::create_directories(simgeKlasoru, ec);
    if (ec) return basarisiz(sistemHatasi(simgeKlasoru, ec));

    const auto calisan = platform::calisanDosya();
    if (!calisan) return basarisiz(Hata{"çalışan programın yolu okunamadı"});
    const fs::path hedef = kurulumDosyasi();
    if (auto k = kendiniKopyala(*calisan, hedef); !k) return basarisiz(k.error());

    simgeleriYaz(simgeKlasoru);
    fs::create_directories(platform::baslatKlasoru(), ec);

    if (auto k = platform::kisayollarOlustur(baslaticiKisayollari(hedef, masaustuAnahtarlari)); !k)
        return {hedef, Hata{"kısayollar oluşturulamadı: " + k.error().metin}};
    (void)platform::kaldirmaKaydiYaz(baslaticiKaydi(hedef));
    return {hedef, std::nullopt};
}

Sonuc<fs::path> kur(const std::vector<std::string>& masaustuAnahtarlari) {
    return kurulumYap(masaustuAnahtarlari).sonuc();
}

std::string kaldirmaMesaji() {
    return "ZELKA Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden "
           "devam edersiniz.";
}

void kaldir() {
    std::error_code ec;
    fs::remove_all(platform::baslatKlasoru(), ec);
    const fs::path masa = platform::masaustu();
    const std::string uzanti(platform::kisayolUzantisi());
    for (const auto& e : uygulamalar()) fs::remove(masa / metinYolu(e.Ad + uzanti), ec);
    fs::remove(masa / metinYolu(std::string(yapi::URUN) + uzanti), ec);
    (void)platform::kaldirmaKaydiSil(std::string(BASLATICI_KAYDI));
    platform::gecikmeliSil(kurulumKlasoru());
    platform::mesaj(std::string(yapi::URUN), kaldirmaMesaji());
}

}  // namespace zelka
