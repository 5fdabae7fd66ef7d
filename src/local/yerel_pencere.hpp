#pragma once
// The window of a local program (the label program or the kiosk).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "shell/webview.hpp"
#include "temel/katalog.hpp"

namespace zelka {

// The kiosk is the one local program that starts in full screen.
bool kioskMu(const uygulama& e);

// The page of the program (the kiosk page or the label program page), as the build
// assembled it with the page library inside.
std::string yerelSayfa(const uygulama& e);

// The five host bindings, in their order, then those of the documents' state. `kapanirken` runs on the window's thread
// just before zkKapat ends the loop.
void yerelBaglamalar(WebView& w, std::function<void()> kapanirken = {});

// The kiosk's start at login: zkOturumBaslangici (whether it is on) and
// zkOturumBaslangiciAyarla (on or off; answers {acik, hata}).
void oturumBaglamalari(WebView& w, const uygulama& e);

// The kiosk's one-shot full-screen start: after the delay, an action on the window's
// queue enters full screen unless the window is there already. Closing (or destroying)
// it before the delay has passed means the window is never touched.
class KioskBaslangici {
public:
    static constexpr std::chrono::milliseconds GECIKME{900};

    KioskBaslangici() = default;
    KioskBaslangici(const KioskBaslangici&) = delete;
    KioskBaslangici& operator=(const KioskBaslangici&) = delete;
    ~KioskBaslangici();

    void baslat(WebView& w, void* pencere, std::chrono::milliseconds gecikme = GECIKME);
    // After this returns the task puts nothing more on the window's queue.
    void kapat();

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool kapali_ = false;
    std::thread is_;
};

// What the delayed action does on the window's thread.
void kioskTamEkran(void* pencere);

// Opens the program's window and returns when it has closed; false when it could not be opened.
bool yerelPencere(const uygulama& e, const std::string& baslik);

}  // namespace zelka
