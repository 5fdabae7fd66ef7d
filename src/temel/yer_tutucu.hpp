#pragma once
// Page templates' placeholders ("{{BASLIK}}") filled with their texts.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelka {

// Every occurrence of each placeholder replaced in one pass: a replacement is never
// searched again.
std::string yerTutuculariDoldur(std::string_view sablon,
                                const std::vector<std::pair<std::string_view, std::string>>& degerler);

}  // namespace zelka
