#pragma once
// The local program's print request: the page names the paper, the platform prints.
#include <string>

#include "shell/webview.hpp"

namespace zelka {

// Prints the window's page on paper of the given size. What the page hears back:
// "basildi", "iptal", "hata", or "sayfa" when the page prints with its own print function.
// A paper size that is not a number from 1 to 2000 mm reaches no printer ("hata").
std::string yazdir(void* pencere, double genislikMm, double yukseklikMm);

// Binds zkYazdir(width mm, height mm) on the window.
void baskiBaglamasi(WebView& w);

}  // namespace zelka
