#include "shell/soru_kapisi.hpp"

namespace zelka {

SoruKapisi::Karar SoruKapisi::iste(std::string_view sayfa, Saat::time_point simdi) {
    auto it = sayfalar_.find(sayfa);
    if (it == sayfalar_.end()) it = sayfalar_.emplace(std::string(sayfa), Durum{}).first;
    Durum& d = it->second;
    const bool sessiz = d.reddedildi && simdi - d.sonRet < bekleme_;
    if (acik_ || sessiz) {
        if (d.yazildi) return Karar::Reddet;
        d.yazildi = true;
        return Karar::ReddetYaz;
    }
    d.reddedildi = false;
    d.yazildi = false;
    acik_ = true;
    return Karar::Sor;
}

void SoruKapisi::cevaplandi(std::string_view sayfa, bool evet, Saat::time_point simdi) {
    acik_ = false;
    auto it = sayfalar_.find(sayfa);
    if (it == sayfalar_.end()) it = sayfalar_.emplace(std::string(sayfa), Durum{}).first;
    it->second.reddedildi = !evet;
    it->second.sonRet = simdi;
}

}  // namespace zelka
