#include "temel/yer_tutucu.hpp"

namespace zelka {

std::string yerTutuculariDoldur(std::string_view sablon,
                                const std::vector<std::pair<std::string_view, std::string>>& degerler) {
    std::string s;
    s.reserve(sablon.size());
    size_t i = 0;
    while (i < sablon.size()) {
        const size_t j = sablon.find("{{", i);
        if (j == std::string_view::npos) break;
        s.append(sablon, i, j - i);
        bool bulundu = false;
        for (const auto& [ad, deger] : degerler) {
            if (sablon.substr(j).starts_with(ad)) {
                s += deger;
                i = j + ad.size();
                bulundu = true;
                break;
            }
        }
        if (!bulundu) {
            s += '{';
            i = j + 1;
        }
    }
    if (i < sablon.size()) s.append(sablon, i);
    return s;
}

}  // namespace zelka
