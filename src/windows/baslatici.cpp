#include "windows/baslatici.hpp"

#include "windows/pencere.hpp"

namespace zelka {

// Placeholder until the launcher page lands: an empty launcher window.
void baslatici() {
    pencere("baslatici", "", "ZELKA Masaüstü", 1080, 720, false, [](WebView& w, void*) {
        w.SetHtml("<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>ZELKA Masaüstü</title>"
                  "<style>body{background:#0b1120;color:#e6ebf5;font:16px sans-serif;display:grid;"
                  "place-items:center;height:100vh;margin:0}</style></head>"
                  "<body><p>Başlatıcı henüz hazır değil.</p></body></html>");
    });
}

}  // namespace zelka
