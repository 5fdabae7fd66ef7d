#pragma once
// Small text rules of the application window: addresses handed outside.
#include <optional>
#include <string>
#include <string_view>

namespace zelka {

// The address in normalised form when it is an absolute http, https, mailto or tel URL.
std::optional<std::string> disAdres(std::string_view adres);

}  // namespace zelka
