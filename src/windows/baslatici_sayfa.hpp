#pragma once
// The launcher page's texts: the catalogue and the pictures written into the template.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "temel/katalog.hpp"

namespace zelka {

// The catalogue as a compact JSON array of {"anahtar","ad","aciklama","adres","grup"},
// safe inside a script element: <, >, &, U+2028 and U+2029 as \u escapes.
std::string katalogJson(const std::vector<uygulama>& katalog);

std::string base64(std::string_view baytlar);

// {"key":"data:image/png;base64,...",...} in catalogue order; the prefix alone for an
// entry without a picture.
using DosyaOkuyucu = std::function<std::optional<std::string_view>(std::string_view ad)>;
std::string simgeHaritasi(const std::vector<uygulama>& katalog, const DosyaOkuyucu& oku);

// The template with the web-application catalogue, its pictures and the version.
std::string baslaticiSayfasi(std::string_view sablon, const DosyaOkuyucu& oku);

}  // namespace zelka
