#include "local/belge_baglamalari.hpp"

#include <ctime>

#include <nlohmann/json.hpp>

#include "local/belge_durumu.hpp"

namespace zelka {

void belgeBaglamalari(WebView& w) {
    (void)w.Bind("zkVeriBilgi", [](std::string ad, bool utf8Denetle) {
        const BelgeBilgisi b = belgeBilgisi(ad, utf8Denetle);
        return nlohmann::json{{"damga", b.damga}, {"boyut", b.boyut}, {"utf8", b.utf8}};
    });
    (void)w.Bind("zkVeriAyir",
                 [](std::string ad, std::string damga) { return belgeyiAyir(ad, damga, std::time(nullptr)); });
}

}  // namespace zelka
