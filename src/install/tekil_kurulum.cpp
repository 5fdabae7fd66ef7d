#include <system_error>

#include "install/adimlar.hpp"
#include "install/kaldirma.hpp"
#include "install/kopya.hpp"
#include "install/kurulum.hpp"
#include "install/plan.hpp"
#include "platform/klasorler.hpp"
#include "platform/platform.hpp"
#include "temel/gomulu.hpp"
#include "temel/yol.hpp"

namespace zelka {

KurulumSonucu tekilKurulumYap(const uygulama& e) {
    if (auto k = kurulumKlasorleriBelli(); !k) return {{}, k.error()};
    GeriAlma g;
    const fs::path klasor = tekilKlasor(e);
    const fs::path hedef = klasor / tekilDosya(e);
    Sonuc<void> k = g.klasorYap(klasor);
    if (k) k = programiKopyala(g, hedef);
    if (!k) {
        g.geriAl();
        return {{}, k.error()};
    }
    // Without a picture in the icon set the shortcuts still name the file.
    if (auto veri = gomulu::dosya("simge/" + e.Anahtar + ".ico")) {
        const fs::path simge = klasor / (e.Anahtar + ".ico");
        g.dosyaYazilacak(simge);
        (void)dosyaYaz(simge, *veri);
    }
    return kisayollarVeKayit(g, hedef, tekilKisayollari(e, hedef), tekilKaydi(e, hedef), "");
}

Sonuc<fs::path> tekilKur(const uygulama& e) { return tekilKurulumYap(e).sonuc(); }

std::string tekilKaldirmaMesaji(const uygulama& e) {
    // A web application keeps its data on its servers; a local program's documents are here,
    // in the data folder the removal leaves alone.
    const std::string nerede = e.Adres.empty()
                                   ? "Verileriniz bu bilgisayarda, " + yolMetni(veriKlasoru()) + " klasöründe kalır"
                                   : "Verileriniz sunucuda durur";
    return gorunenAd(e) + " bu bilgisayardan kaldırıldı. " + nerede +
           "; yeniden kurduğunuzda kaldığınız yerden devam edersiniz.";
}

void tekilKaldir(const uygulama& e) {
    const std::string D = gorunenAd(e);
    const auto plan = kaldirmaPlaniYap(tekilKlasor(e), tekilDosyalari(e), {});
    if (!plan) {
        platform::mesaj(D, kaldirilamadiMesaji(D, plan.error()));
        return;
    }
    const std::string uzanti(platform::kisayolUzantisi());
    const fs::path menu = platform::baslatKlasoru();
    std::error_code ec;
    fs::remove(menu / metinYolu(D + uzanti), ec);
    fs::remove(platform::masaustu() / metinYolu(D + uzanti), ec);
    // The folder is shared with the launcher and other editions: only an empty one goes.
    if (fs::is_directory(menu, ec) && fs::is_empty(menu, ec) && !ec) fs::remove(menu, ec);
    (void)platform::kaldirmaKaydiSil("ZELKA-" + e.Anahtar);
    // A start at login would run a program that is no longer there.
    (void)platform::oturumGirdisiSil(D);
    if (!plan->sil.dosyalar.empty() || !plan->sil.klasorler.empty()) platform::gecikmeliSil(plan->sil);
    platform::mesaj(D, tekilKaldirmaMesaji(e) + kalanNotu(*plan));
}

}  // namespace zelka
