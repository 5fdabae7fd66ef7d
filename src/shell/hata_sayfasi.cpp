/*
 * Builds the error page's text and tracks whether the window is showing that page. hataSayfasi
 * picks the wording for the kind of failure, escapes the values and fills the template with them.
 * The tracker works in two steps: yukleniyor notes the address and heading that are awaited, and
 * the next geldi either makes them the shown pair or drops them. The queries read only the shown
 * pair.
 */
#include "shell/hata_sayfasi.hpp"

#include <utility>
#include <vector>

#include "temel/yer_tutucu.hpp"

namespace zelka {

// A single pass over the bytes, so the & of an entity just added is not escaped again. The five
// characters are ASCII and never occur inside a multi-byte UTF-8 character, so other letters pass
// through whole.
std::string htmlMetni(std::string_view metin) {
    std::string s;
    s.reserve(metin.size());
    for (const char c : metin) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            case '\'':
                s += "&#39;";
                break;
            default:
                s += c;
        }
    }
    return s;
}

// The views in the result point at string literals and stay valid after the call.
HataAciklamasi hataAciklamasi(YuklemeHatasi tur) {
    switch (tur) {
        case YuklemeHatasi::BaglantiYok:
            return {"İnternet bağlantısı yok",
                    "Bilgisayar ağa bağlı değil ya da ağ bu sunucuya ulaşamıyor. Kablonuzu ya da kablosuz "
                    "bağlantınızı denetleyip yeniden deneyin."};
        case YuklemeHatasi::AdBulunamadi:
            return {"Sunucu bulunamadı",
                    "Sunucunun adı bulunamadı. Adres yanlış yazılmış olabilir ya da internet bağlantınızda (DNS) "
                    "bir sorun var."};
        case YuklemeHatasi::Reddedildi:
            return {"Sunucu bağlantıyı kabul etmedi",
                    "Sunucu şu anda çalışmıyor ya da bakımda olabilir. Biraz sonra yeniden deneyin."};
        case YuklemeHatasi::ZamanAsimi:
            return {"Sunucu zamanında yanıt vermedi",
                    "Bağlantınız yavaş ya da sunucu çok yoğun olabilir. Biraz sonra yeniden deneyin."};
        case YuklemeHatasi::Sertifika:
            return {"Güvenli bağlantı kurulamadı",
                    "Sunucunun güvenlik sertifikası doğrulanamadı; bağlantınız başkasınca izleniyor olabilir. "
                    "Bu sayfada parola ya da bilgi girmeyin; sorun sürerse sistem yöneticinize haber verin."};
        case YuklemeHatasi::Diger:
            break;
    }
    return {"Sunucuya ulaşılamadı",
            "Sunucu şu anda yanıt vermiyor ya da internet bağlantınız kesik. Bağlantınızı denetleyip yeniden "
            "deneyin."};
}

std::string hataSayfasi(std::string_view sablon, std::string_view adres, YuklemeHatasi tur, std::string_view ayrinti) {
    const HataAciklamasi a = hataAciklamasi(tur);
    return yerTutuculariDoldur(sablon, {{"{{BASLIK}}", htmlMetni(a.baslik)},
                                        {"{{ACIKLAMA}}", htmlMetni(a.aciklama)},
                                        {"{{ADRES}}", htmlMetni(adres)},
                                        {"{{AYRINTI}}", htmlMetni(ayrinti)}});
}

void HataSayfasiIzi::yukleniyor(std::string adres, std::string baslik) {
    bekleyen_ = std::move(adres);
    bekleyenBaslik_ = std::move(baslik);
}

void HataSayfasiIzi::geldi(std::string_view adres) {
    // With nothing awaited, bekleyen_ is empty; without the first test a commit at an empty
    // address would count as the error page.
    const bool hata = !bekleyen_.empty() && adres == bekleyen_;
    gosterilen_ = hata ? bekleyen_ : std::string();
    baslik_ = hata ? bekleyenBaslik_ : std::string();
    // The note serves one commit, whatever arrived. After yukleniyor(A), the first geldi(A) shows
    // the error page; a second geldi(A), from a reload that worked, finds nothing awaited and
    // clears it.
    bekleyen_.clear();
    bekleyenBaslik_.clear();
}

bool HataSayfasiIzi::indirmeHatadan(std::string_view indirmeAdresi) const {
    return !gosterilen_.empty() && indirmeAdresi == gosterilen_;
}

}  // namespace zelka
