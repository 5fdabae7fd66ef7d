#include "local/oturum_baslangici.hpp"

#include "platform/klasorler.hpp"

namespace zelka {

platform::OturumGirdisi oturumGirdisi(const uygulama& e) {
    const fs::path kurulu = tekilKlasor(e) / tekilDosya(e);
    fs::path program = kurulu;
    if (!fileVar(kurulu)) program = platform::calisanDosya().value_or(fs::path());
    fs::path simge = tekilKlasor(e) / (e.Anahtar + ".ico");
    if (!fileVar(simge)) simge.clear();
    return {gorunenAd(e), program, simge, e.Aciklama, "ZELKA." + e.Anahtar};
}

bool oturumdaBaslarMi(const uygulama& e) { return platform::oturumGirdisiVar(gorunenAd(e)); }

Sonuc<bool> oturumdaBaslat(const uygulama& e, bool acik) {
    if (!acik) {
        if (auto r = platform::oturumGirdisiSil(gorunenAd(e)); !r) return ilet(r);
        return false;
    }
    const auto g = oturumGirdisi(e);
    if (g.program.empty()) return kullaniciHatasi("programın kendi yolu okunamadı");
    if (auto r = platform::oturumGirdisiYaz(g); !r) return ilet(r);
    return true;
}

}  // namespace zelka
