#include "windows/pencere.hpp"

#include <chrono>
#include <future>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/klasorler.hpp"
#include "platform/platform.hpp"
#include "shell/baslangic_hatasi.hpp"
#include "shell/pencere_metinleri.hpp"
#include "temel/gomulu.hpp"
#include "temel/yol.hpp"
#include "windows/krom.hpp"
#include "windows/metin.hpp"
#include "windows/pencere_kurallari.hpp"
#include "windows/yakinlik.hpp"
#include "windows/yerlesim.hpp"
#include "yapi_ayarlari.hpp"

namespace zelka {

namespace {

// Toggles full screen on the window's thread and waits for the answer at most 2 s.
bool tamEkranIste(WebView& w, void* hwnd, std::thread::id uiThread) {
    if (std::this_thread::get_id() == uiThread) return tamEkranDegistir(hwnd);
    auto soz = std::make_shared<std::promise<bool>>();
    auto cevap = soz->get_future();
    w.Dispatch([soz, hwnd] { soz->set_value(tamEkranDegistir(hwnd)); });
    if (cevap.wait_for(std::chrono::seconds(2)) != std::future_status::ready) return false;
    return cevap.get();
}

}  // namespace

void ortakBaglamalar(WebView& w, void* hwnd, const std::string& baslik) {
    const auto ui = std::this_thread::get_id();
    (void)w.Bind("zkDisAc", [](std::string adres) { disariAc(adres); });
    (void)w.Bind("zkBaslik", [&w, baslik](std::string sayfa) {
        std::string yeni = pencereBasligi(sayfa, baslik);
        w.Dispatch([&w, yeni] { w.sayfaBasligiKoy(yeni); });
    });
    (void)w.Bind("zkTamEkran", [&w, hwnd, ui] { return tamEkranIste(w, hwnd, ui); });
    (void)w.Bind("orbenTamEkran", [&w, hwnd, ui] { return tamEkranIste(w, hwnd, ui); });
    (void)w.Bind("orbenTamEkranMi", [] { return tamEkranMi(); });
    (void)w.Bind("zkKucult", [&w, hwnd] { w.Dispatch([hwnd] { platform::kucult(hwnd); }); });
    (void)w.Bind("orbenKucult", [&w, hwnd] { w.Dispatch([hwnd] { platform::kucult(hwnd); }); });
    (void)w.Bind("orbenTema", [](bool, std::string) {});
    (void)w.Bind("orbenSurum", [] { return std::string(yapi::URUN) + " " + std::string(yapi::SURUM); });
    // The injected script hands over each zoom change of the window's own pages, to be kept
    // at once (windows/yakinlik.hpp).
    (void)w.Bind("zkYakinlik",
                 [&w](std::string koken, double duzey) { return yakinlikKaydet(w.kurallar(), koken, duzey); });
}

bool pencere(const std::string& anahtar, const std::string& adres, const std::string& baslik, unsigned genislik,
             unsigned yukseklik, bool buyuk, KurulumAdimi kurulum, std::function<void()> kapaninca) {
    std::error_code ec;
    fs::create_directories(veriKlasoru(), ec);
    platform::ortamAyarla("WEBVIEW2_DEFAULT_BACKGROUND_COLOR", "FF0B1120");
    platform::ortamAyarla("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS",
                          "--disable-features=msSmartScreenProtection --autoplay-policy=no-user-gesture-required");

    ViewOptions s;
    s.DevTools = false;
    s.ContextMenus = true;
    s.LockDown = true;
    s.DataPath = yolMetni(profilKlasoru());
    s.AutoFocus = true;
    s.Window.Title = baslik;
    s.Window.Width = genislik;
    s.Window.Height = yukseklik;
    s.Window.IconId = 1;
    s.Window.Center = true;
    s.Window.Maximized = buyuk;
    s.Window.OnCreated = [anahtar](void* hwnd) { return yerlesimYukle(anahtar, hwnd); };
    // The watcher samples every few seconds; what the user did since its last tick is
    // written when the window closes. Shared with the watcher, which then writes no more.
    auto yerlesim = std::make_shared<YerlesimKaydi>();
    s.Window.OnClosing = [anahtar, yerlesim](void* hwnd) { yerlesimKapanis(anahtar, hwnd, *yerlesim); };

    auto w = NewWithOptions(std::move(s));
    if (!w) {
        platform::mesaj("ZELKA", "Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:\n" +
                                     indirmeAdresi());
        return false;
    }
    // Before anything can load: which pages the bridge answers and where the window may go.
    w->kurallariKoy(pencereKurallari(anahtar, adres, baslik));
    void* hwnd = w->Window();
    w->SetSize(900, 600, HintMin);
    koyuBaslik(hwnd);
    simgeAta(hwnd, anahtar);
    ortakBaglamalar(*w, hwnd, baslik);
    if (auto betik = gomulu::dosya("enjekte.js")) w->Init(enjekteBetigi(*betik, kayitliYakinliklar(w->kurallar())));
    if (kurulum) kurulum(*w, hwnd);

    // The way out, in this order, whether the loop ends normally or by an exception:
    // the set-up step's closing, calls still running on their own threads end, the
    // watcher's stop signal is closed, the placement is written as the window leaves (when
    // the loop ended with the window still open; a closed window wrote it as it closed),
    // then the window is destroyed.
    DurSinyali dur;
    std::thread izleyici;
    struct Cikis {
        DurSinyali& dur;
        std::thread& izleyici;
        WebView& w;
        std::function<void()>& kapaninca;
        const std::string& anahtar;
        void* hwnd;
        YerlesimKaydi& yerlesim;
        ~Cikis() {
            if (kapaninca) kapaninca();
            w.arkaPlaniBekle();
            dur.kapat();
            yerlesimKapanis(anahtar, hwnd, yerlesim);
            w.Destroy();
            if (izleyici.joinable()) izleyici.join();
        }
    } cikis{dur, izleyici, *w, kapaninca, anahtar, hwnd, *yerlesim};
    izleyici = std::thread([&dur, anahtar, hwnd, yerlesim] { yerlesimIzle(anahtar, hwnd, dur, *yerlesim); });
    if (!adres.empty()) w->Navigate(adres);
    w->Run();
    return true;
}

}  // namespace zelka
