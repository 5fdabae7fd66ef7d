#include "windows/pencere_kurallari.hpp"

#include <algorithm>

#include "app/katalog.hpp"
#include "platform/platform.hpp"
#include "shell/koken.hpp"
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
    k.disariAc = disariAc;
    if (adres.empty()) {
        k.gomulu = anahtar;
        k.kokenler = {gomuluKoken(anahtar)};
    } else {
        k.kokenler = uygulamaKokenleri();
    }
    return k;
}

bool Sinirlayici::izin(std::chrono::steady_clock::time_point simdi) {
    std::lock_guard<std::mutex> k(m_);
    while (!verilen_.empty() && simdi - verilen_.front() >= sure_) verilen_.pop_front();
    if (verilen_.size() >= adet_) return false;
    verilen_.push_back(simdi);
    return true;
}

void disariAc(const std::string& adres) {
    static Sinirlayici sinir(3, std::chrono::seconds(1));
    auto a = disAdres(adres);
    if (a && sinir.izin(std::chrono::steady_clock::now())) platform::adresAc(*a);
}

}  // namespace zelka
