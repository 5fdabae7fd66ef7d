#pragma once
// What a window says about its pages outside them, where no page can draw or change it: the
// caption for a page's title, the caption and the bar of a foreign page, and the titles and
// buttons of a page's dialogs.
#include <string>
#include <string_view>

namespace zelka {

// The window caption for a page title under a base title.
std::string pencereBasligi(std::string_view sayfaBasligi, std::string_view taban);

// The caption while a foreign page is shown: its host, " — " and the window's name
// ("yabanci.test — ORBEN"); the page's own title is not shown, for it could be anything.
std::string yabanciBaslik(std::string_view konak, std::string_view ad);

// The bar at the top of the window over a foreign page, and its button's label.
std::string yabanciUyarisi(std::string_view konak);
std::string geriDonDugmesi(std::string_view ad);

// The title of a page's alert, confirm and prompt dialogs: the window's name and the host of
// the page that asks ("ORBEN — orben.zelka.example"); the name alone for a page without a
// host (the program's own embedded pages).
std::string sayfaDiyaloguBasligi(std::string_view ad, std::string_view sayfaAdresi);

// A page's dialog shows at most this many characters of the page's text: a longer one
// would make a box taller than the screen, whose buttons could not be reached.
std::string diyalogMetni(std::string_view metin);

// The question before a page is left that says it has unsaved changes.
inline constexpr std::string_view AYRILMA_SORUSU =
    "Bu sayfadan ayrılmak istiyor musunuz?\n\nYaptığınız değişiklikler kaydedilmemiş olabilir.";

}  // namespace zelka
