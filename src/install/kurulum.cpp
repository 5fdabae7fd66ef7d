#include "install/kurulum.hpp"

#include <system_error>
#include <utility>

#include "install/adimlar.hpp"
#include "install/betikler.hpp"
#include "install/kaldirma.hpp"
#include "install/kopya.hpp"
#include "install/plan.hpp"
#include "platform/klasorler.hpp"
#include "platform/platform.hpp"
#include "temel/gomulu.hpp"
#include "temel/yol.hpp"
#include "yapi_ayarlari.hpp"

namespace zelka {

namespace {

KurulumSonucu basarisiz(Hata h) { return {{}, std::move(h)}; }

// Every ".ico" of the icon set under its own name; failures are not reported.
void simgeleriYaz(GeriAlma& g, const fs::path& klasor) {
    for (const auto& ad : simgeDosyalari()) {
        if (auto veri = gomulu::dosya("simge/" + ad)) {
            const fs::path dosya = klasor / metinYolu(ad);
            g.dosyaYazilacak(dosya);
            (void)dosyaYaz(dosya, *veri);
        }
    }
}

}  // namespace

Sonuc<fs::path> KurulumSonucu::sonuc() const {
    if (hata) return std::unexpected(*hata);
    return yol;
}

KurulumSonucu kurulumYap(const std::vector<std::string>& masaustuAnahtarlari) {
    if (auto k = kurulumKlasorleriBelli(); !k) return basarisiz(k.error());
    GeriAlma g;
    auto vazgec = [&g](Hata h) {
        g.geriAl();
        return basarisiz(std::move(h));
    };
    const fs::path simgeKlasoru = kurulumKlasoru() / "simge";
    if (auto k = g.klasorYap(simgeKlasoru); !k) return vazgec(k.error());
    const fs::path hedef = kurulumDosyasi();
    if (auto k = programiKopyala(g, hedef); !k) return vazgec(k.error());
    simgeleriYaz(g, simgeKlasoru);
    return kisayollarVeKayit(g, hedef, baslaticiKisayollari(hedef, masaustuAnahtarlari), baslaticiKaydi(hedef),
                             "kısayollar oluşturulamadı: ");
}

Sonuc<fs::path> kur(const std::vector<std::string>& masaustuAnahtarlari) {
    return kurulumYap(masaustuAnahtarlari).sonuc();
}

std::string kaldirmaMesaji() {
    return "ZELKA Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden "
           "devam edersiniz.";
}

void kaldir() {
    const std::string ad(yapi::URUN);
    // Nothing at all is done in folders that cannot be told for sure.
    const auto plan = kaldirmaPlaniYap(kurulumKlasoru(), baslaticiDosyalari(), {"simge"});
    if (!plan) {
        platform::mesaj(ad, kaldirilamadiMesaji(ad, plan.error()));
        return;
    }
    std::error_code ec;
    const std::string uzanti(platform::kisayolUzantisi());
    // Only the launcher's own entries: the shared folder also holds the editions' entries,
    // which carry their own removal. The folder goes when nothing else is left in it.
    const fs::path menu = platform::baslatKlasoru();
    fs::remove(menu / metinYolu(ad + uzanti), ec);
    for (const auto& e : uygulamalar()) fs::remove(menu / metinYolu(e.Ad + uzanti), ec);
    if (fs::is_directory(menu, ec) && fs::is_empty(menu, ec) && !ec) fs::remove(menu, ec);
    const fs::path masa = platform::masaustu();
    for (const auto& e : uygulamalar()) fs::remove(masa / metinYolu(e.Ad + uzanti), ec);
    fs::remove(masa / metinYolu(ad + uzanti), ec);
    (void)platform::kaldirmaKaydiSil(std::string(BASLATICI_KAYDI));
    if (!plan->sil.dosyalar.empty() || !plan->sil.klasorler.empty()) platform::gecikmeliSil(plan->sil);
    platform::mesaj(ad, kaldirmaMesaji() + kalanNotu(*plan));
}

}  // namespace zelka
