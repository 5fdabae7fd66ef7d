// WebView2 prints the page through the page's own print function, which sets the paper
// with CSS and tells nobody whether the user printed: the host has nothing to add.
#include "platform/baski.hpp"

namespace zelka::platform {

BaskiSonucu sayfaYazdir(void*, const BaskiSayfasi&) { return BaskiSonucu::Sayfada; }

}  // namespace zelka::platform
