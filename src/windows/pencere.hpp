#pragma once
// The one routine that opens a window in this system.
#include <functional>
#include <string>

#include "shell/webview.hpp"

namespace zelka {

using KurulumAdimi = std::function<void(WebView& w, void* pencere)>;

// Opens the window and returns when it has closed: true; false at once when it could not
// be made.
bool pencere(const std::string& anahtar, const std::string& adres, const std::string& baslik, unsigned genislik,
             unsigned yukseklik, bool buyuk, KurulumAdimi kurulum = {});

// The bindings every window carries, registered on w in their order.
void ortakBaglamalar(WebView& w, void* hwnd, const std::string& baslik);

}  // namespace zelka
