#pragma once
// Byte-level text rule the shell's checks share: addresses and names compare their ASCII
// letters without case.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelka {

// The text with its ASCII letters in lower case; every other byte as it was.
std::string kucukHarf(std::string_view s);

}  // namespace zelka
