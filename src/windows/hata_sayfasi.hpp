#pragma once
// The page a window shows in place of one whose server could not be reached.
#include <string>
#include <string_view>

namespace zelka {

// Text as it must appear in markup: &, <, >, " and ' escaped.
std::string htmlMetni(std::string_view metin);

// The error page template with the failed address and the engine's reason, both as text.
std::string hataSayfasi(std::string_view sablon, std::string_view adres, std::string_view ayrinti);

}  // namespace zelka
