#include <system_error>

#include "app/gomulu.hpp"
#include "app/klasorler.hpp"
#include "install/kopya.hpp"
#include "install/kurulum.hpp"
#include "install/plan.hpp"
#include "install/yol_metni.hpp"
#include "platform/platform.hpp"

namespace zelka {

KurulumSonucu tekilKurulumYap(const uygulama& e) {
    const fs::path klasor = tekilKlasor(e);
    std::error_code ec;
    fs::create_directories(klasor, ec);
    if (ec) return {{}, sistemHatasi(klasor, ec)};

    const auto calisan = platform::calisanDosya();
    if (!calisan) return {{}, Hata{"çalışan programın yolu okunamadı"}};
    const fs::path hedef = klasor / tekilDosya(e);
    if (auto k = kendiniKopyala(*calisan, hedef); !k) return {{}, k.error()};

    // Without a picture in the icon set the shortcuts still name the file.
    if (auto veri = gomulu::dosya("simge/" + e.Anahtar + ".ico")) (void)dosyaYaz(klasor / (e.Anahtar + ".ico"), *veri);
    fs::create_directories(platform::baslatKlasoru(), ec);

    if (auto k = platform::kisayollarOlustur(tekilKisayollari(e, hedef)); !k) return {hedef, k.error()};
    (void)platform::kaldirmaKaydiYaz(tekilKaydi(e, hedef));
    return {hedef, std::nullopt};
}

Sonuc<fs::path> tekilKur(const uygulama& e) { return tekilKurulumYap(e).sonuc(); }

std::string tekilKaldirmaMesaji(const uygulama& e) {
    return gorunenAd(e) +
           " bu bilgisayardan kaldırıldı. Verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden devam "
           "edersiniz.";
}

void tekilKaldir(const uygulama& e) {
    const std::string D = gorunenAd(e);
    const std::string uzanti(platform::kisayolUzantisi());
    const fs::path menu = platform::baslatKlasoru();
    std::error_code ec;
    fs::remove(menu / metinYolu(D + uzanti), ec);
    fs::remove(platform::masaustu() / metinYolu(D + uzanti), ec);
    // The folder is shared with the launcher and other editions: only an empty one goes.
    if (fs::is_directory(menu, ec) && fs::is_empty(menu, ec) && !ec) fs::remove(menu, ec);
    (void)platform::kaldirmaKaydiSil("ZELKA-" + e.Anahtar);
    platform::gecikmeliSil(tekilKlasor(e));
    platform::mesaj(D, tekilKaldirmaMesaji(e));
}

}  // namespace zelka
