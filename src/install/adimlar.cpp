#include "install/adimlar.hpp"

#include <string>

#include "install/kopya.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace fs = std::filesystem;

Sonuc<void> programiKopyala(GeriAlma& g, const fs::path& hedef) {
    const auto calisan = platform::calisanDosya();
    if (!calisan) return kullaniciHatasi("çalışan programın yolu okunamadı");
    g.dosyaYazilacak(hedef);
    g.dosyaYazilacak(hedef.parent_path() / "WebView2Loader.dll");
    return kendiniKopyala(*calisan, hedef);
}

KurulumSonucu kisayollarVeKayit(GeriAlma& g, const fs::path& hedef, const std::vector<platform::Kisayol>& kisayollar,
                                const platform::KaldirmaKaydi& kayit, std::string_view kisayolOneki) {
    // A folder that cannot be made shows as the shortcut step's failure, with its path.
    (void)g.klasorYap(platform::baslatKlasoru());
    (void)g.klasorYap(platform::masaustu());
    const std::string uzanti(platform::kisayolUzantisi());
    for (const auto& k : kisayollar) g.dosyaYazilacak(fs::path(k.dosya) += metinYolu(uzanti));

    auto vazgec = [&](std::string metin) {
        g.geriAl();
        return KurulumSonucu{{}, Hata{std::move(metin), Hata::Tur::Kullanici}};
    };
    if (auto k = platform::kisayollarOlustur(kisayollar); !k)
        return vazgec(std::string(kisayolOneki) + k.error().metin);
    const bool kayitVardi = platform::kaldirmaKaydiVar(kayit.anahtar);
    if (auto k = platform::kaldirmaKaydiYaz(kayit); !k) {
        if (!kayitVardi) (void)platform::kaldirmaKaydiSil(kayit.anahtar);
        return vazgec("kaldırma kaydı yazılamadı: " + k.error().metin);
    }
    return {hedef, std::nullopt};
}

}  // namespace zelka
