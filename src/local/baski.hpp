#pragma once
// A local program's printing, through two bindings. The page first asks for a printer for
// its paper, then lays its labels out for that printer (its dots) and prints; it hears how
// the job ended, so that only labels that came out are marked printed.
//
//   zkYaziciSec(width mm, height mm)
//       -> { durum: "secildi" | "iptal" | "hata" | "sayfa", yazici, dpi (0: unknown), dosya }
//   zkYazdir(page count)
//       -> { durum: "basildi" | "durdu" | "bekliyor" | "hata", dosya, sayfalar: printed pages }
// "sayfa": the page prints with its own print function (Windows); "durdu": cancelled or aborted
// in the print system; "bekliyor": not done within the patience, the user is asked.
#include <chrono>
#include <optional>
#include <string>

#include "platform/yazdirma.hpp"
#include "shell/webview.hpp"

namespace zelka {

class Baski {
public:
    // `program` names the print files ("TARSEL"); `sabir` is how long a waiting job is watched.
    Baski(WebView& w, std::string program, std::chrono::milliseconds sabir);
    ~Baski();
    Baski(const Baski&) = delete;
    Baski& operator=(const Baski&) = delete;

    // The page's two requests; each answers once through `yanit`.
    void yaziciSec(double genislikMm, double yukseklikMm, WebView::Yanit yanit);
    void yazdir(int sayfaSayisi, WebView::Yanit yanit);
    // UI thread, before the window goes: no answer comes after it.
    void kapat();

private:
    WebView& w_;
    std::string program_;
    std::chrono::milliseconds sabir_;
    bool mesgul_ = false;  // a dialog or a job is under way
    bool kapali_ = false;
    std::optional<platform::Kagit> istenen_;  // the paper the page asked for
    std::optional<platform::YaziciSecimi> secim_;
};

// Binds zkYaziciSec and zkYazdir on the window.
void baskiBaglamalari(WebView& w, Baski& baski);

}  // namespace zelka
