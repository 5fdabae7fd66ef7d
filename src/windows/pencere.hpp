#pragma once
// The one routine that opens a window in this system.
#include <functional>
#include <string>

#include "shell/webview.hpp"

namespace zelka {

using KurulumAdimi = std::function<void(WebView& w, void* pencere)>;

// Opens the window and returns when it has closed: true; false at once when it could not
// be made. `kapaninca` runs on the window's thread once the loop has ended, before the
// window is destroyed: work of the set-up step that answers the page from other threads
// stops there.
bool pencere(const std::string& anahtar, const std::string& adres, const std::string& baslik, unsigned genislik,
             unsigned yukseklik, bool buyuk, KurulumAdimi kurulum = {}, std::function<void()> kapaninca = {});

// The bindings every window carries, registered on w in their order.
void ortakBaglamalar(WebView& w, void* hwnd, const std::string& baslik);

}  // namespace zelka
