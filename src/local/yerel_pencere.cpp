#include "local/yerel_pencere.hpp"

#include "local/baski.hpp"
#include "local/belge_baglamalari.hpp"
#include "local/depo.hpp"
#include "local/oturum_baslangici.hpp"
#include "local/parcali_baglamalar.hpp"
#include "temel/gomulu.hpp"
#include "windows/krom.hpp"
#include "windows/pencere.hpp"
#include "yapi_ayarlari.hpp"

namespace zelka {

bool kioskMu(const uygulama& e) { return e.Anahtar == "velto"; }

std::string yerelSayfa(const uygulama& e) {
    return std::string(gomulu::dosya(kioskMu(e) ? "velto.html" : "tarsel.html").value_or(""));
}

void yerelBaglamalar(WebView& w, std::function<void()> kapanirken) {
    (void)w.Bind("zkVeri", [](std::string ad) { return veriOku(ad); });
    (void)w.Bind("zkVeriYaz", [](std::string ad, std::string metin) { return veriYaz(ad, metin); });
    (void)w.Bind("zkDisaKaydet", [](std::string ad, std::string icerik) { return disaKaydet(ad, icerik); });
    (void)w.Bind("zkSurum", [] { return std::string(yapi::SURUM); });
    (void)w.Bind("zkKapat", [&w, kapanirken = std::move(kapanirken)] {
        w.Dispatch([&w, kapanirken] {
            if (kapanirken) kapanirken();
            w.Terminate();
        });
    });
    belgeBaglamalari(w);
}

void oturumBaglamalari(WebView& w, const uygulama& e) {
    (void)w.Bind("zkOturumBaslangici", [e] { return oturumdaBaslarMi(e); });
    (void)w.Bind("zkOturumBaslangiciAyarla", [e](bool acik) -> nlohmann::json {
        auto r = oturumdaBaslat(e, acik);
        if (!r) return {{"acik", oturumdaBaslarMi(e)}, {"hata", r.error().metin}};
        return {{"acik", *r}, {"hata", ""}};
    });
}

void kioskTamEkran(void* pencere) {
    // F11 or the page may have got there first; a second toggle would leave full screen.
    if (!tamEkranMi()) tamEkranDegistir(pencere);
}

KioskBaslangici::~KioskBaslangici() { kapat(); }

void KioskBaslangici::baslat(WebView& w, void* pencere, std::chrono::milliseconds gecikme) {
    if (is_.joinable()) return;
    is_ = std::thread([this, &w, pencere, gecikme] {
        std::unique_lock<std::mutex> k(m_);
        if (cv_.wait_for(k, gecikme, [this] { return kapali_; })) return;
        // Still under the lock: whoever closes this waits until the request is queued,
        // and the window outlives every closing.
        w.Dispatch([pencere] { kioskTamEkran(pencere); });
    });
}

void KioskBaslangici::kapat() {
    {
        std::lock_guard<std::mutex> k(m_);
        kapali_ = true;
    }
    cv_.notify_all();
    if (is_.joinable() && is_.get_id() != std::this_thread::get_id()) is_.join();
}

bool yerelPencere(const uygulama& e, const std::string& baslik) {
    const bool kiosk = kioskMu(e);
    const std::string sayfa = yerelSayfa(e);
    KioskBaslangici baslangic;
    ParcaliDepo parcali;
    std::optional<Baski> baski;
    const bool acildi = pencere(
        e.Anahtar, "", baslik, 1366, 860, true,
        [&](WebView& w, void* hwnd) {
            yerelBaglamalar(w, [&baslangic] { baslangic.kapat(); });
            baskiBaglamalari(w, baski.emplace(w, "TARSEL", std::chrono::milliseconds(yapi::BASKI_SABRI_MS)));
            parcaliBaglamalar(w, parcali);
            if (kiosk) oturumBaglamalari(w, e);
            w.SetHtml(sayfa);
            if (kiosk) baslangic.baslat(w, hwnd);
        },
        // A list being put in place still lands; its answer goes nowhere.
        [&parcali, &baski] {
            parcali.kapat();
            if (baski) baski->kapat();
        });
    // The window is gone once pencere returns; the task must not reach for it.
    baslangic.kapat();
    return acildi;
}

}  // namespace zelka
