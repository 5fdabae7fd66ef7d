#include "shell/sayfa_kurallari.hpp"

#include <algorithm>

#include "shell/karakter.hpp"
#include "shell/koken.hpp"

namespace zelka {

namespace {

std::string semasi(std::string_view adres) {
    const size_t i = adres.find(':');
    if (i == std::string_view::npos) return {};
    return kucukHarf(adres.substr(0, i));
}

}  // namespace

bool SayfaKurallari::sahip(std::string_view koken) const {
    if (koken.empty() || koken == "null") return false;
    return std::find(kokenler.begin(), kokenler.end(), koken) != kokenler.end();
}

std::string SayfaKurallari::belgeKokeni(std::string_view adres) const {
    if (!gomulu.empty() && adres == "about:blank") return gomuluKoken(gomulu);
    return adresKokeni(adres);
}

bool SayfaKurallari::gezinebilir(std::string_view adres) const {
    const std::string sema = semasi(adres);
    if (gomulu.empty()) {
        // Web pages go wherever the web takes them; the user's files (unless the window's
        // own pages are files) and the program's own pages are no place for them: a dropped
        // file would otherwise open in the window.
        if (sema == "file") return sahip("file://");
        return sema != GOMULU_SEMA;
    }
    // An embedded page's window shows that page; frames inside it hold only what the page
    // makes itself (a print or a preview), never an address from outside.
    const std::string kendi = gomuluAdres(gomulu);
    const bool kendisi = adres == kendi || (adres.starts_with(kendi) && adres[kendi.size()] == '#');
    return kendisi || sema == "about" || sema == "data" || sema == "blob";
}

bool SayfaKurallari::yeniPencere(const std::string& adres) const {
    if (gomulu.empty() && sahip(adresKokeni(adres))) return true;
    if (disariAc) disariAc(adres);
    return false;
}

std::optional<std::string> SayfaKurallari::yabanciKonak(std::string_view adres) const {
    if (!gomulu.empty()) return std::nullopt;
    // A blob's document is of the origin that made it.
    if (semasi(adres) == "blob") adres.remove_prefix(5);
    const std::string sema = semasi(adres);
    if (sema == "about" || sahip(belgeKokeni(adres))) return std::nullopt;
    if (std::string konak = adresKonagi(adres); !konak.empty()) return konak;
    return sema.empty() ? std::string(adres) : sema + ":";
}

}  // namespace zelka
