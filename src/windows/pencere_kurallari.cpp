#include "windows/pencere_kurallari.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "platform/platform.hpp"
#include "shell/koken.hpp"
#include "shell/sinirlayici.hpp"
#include "shell/teshis.hpp"
#include "temel/katalog.hpp"
#include "windows/metin.hpp"

namespace zelka {

std::vector<std::string> uygulamaKokenleri() {
    std::vector<std::string> r;
    for (const auto& e : uygulamalar()) {
        std::string k = adresKokeni(e.Adres);
        if (!k.empty() && std::find(r.begin(), r.end(), k) == r.end()) r.push_back(std::move(k));
    }
    return r;
}

SayfaKurallari pencereKurallari(const std::string& anahtar, const std::string& adres, const std::string& baslik) {
    SayfaKurallari k;
    k.ad = baslik;
    k.baslangic = adres;
    k.disariAc = disariAc;
    k.dosyaAc = dosyaAc;
    k.klasordeGoster = klasordeGoster;
    if (adres.empty()) {
        k.gomulu = anahtar;
        k.kokenler = {gomuluKoken(anahtar)};
    } else {
        k.kokenler = uygulamaKokenleri();
        k.yazimDenetimi = true;
    }
    return k;
}

void disariAc(const std::string& adres) {
    using namespace std::chrono;
    static Sinirlayici sinir{{DIS_ACMA_SANIYEDE, seconds(1)}, {DIS_ACMA_DAKIKADA, minutes(1)}};
    static std::atomic<bool> bildirildi{false};
    const auto a = disAdres(adres);
    if (!a) return;
    if (!sinir.izin(steady_clock::now())) {
        if (!bildirildi.exchange(true))
            teshis("external opening refused: more than " + std::to_string(DIS_ACMA_SANIYEDE) + " a second or " +
                   std::to_string(DIS_ACMA_DAKIKADA) +
                   " a minute from this window (later refusals of the run are "
                   "not written)");
        return;
    }
    bildirildi = false;
    platform::adresAc(*a);
}

namespace {

Sinirlayici& dosyaSiniri() {
    using namespace std::chrono;
    static Sinirlayici sinir{{DIS_ACMA_SANIYEDE, seconds(1)}, {DIS_ACMA_DAKIKADA, minutes(1)}};
    return sinir;
}

}  // namespace

void dosyaAc(const std::string& yol) {
    if (!yol.empty() && dosyaSiniri().izin(std::chrono::steady_clock::now())) platform::adresAc(yol);
}

void klasordeGoster(const std::string& yol) {
    if (!yol.empty() && dosyaSiniri().izin(std::chrono::steady_clock::now()))
        platform::dosyaGoster(std::filesystem::path(std::u8string(yol.begin(), yol.end())));
}

}  // namespace zelka
