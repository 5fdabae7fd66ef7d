#pragma once
// Byte-level text rules the shell's checks share: addresses and names compare their ASCII
// letters without case, and page texts are cut or cleaned by whole UTF-8 characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelka {

// The text with its ASCII letters in lower case; every other byte as it was.
std::string kucukHarf(std::string_view s);

// Length of the valid UTF-8 character starting at s[i] (1 to 4); 0 when the bytes there
// start none (a stray continuation byte, an overlong lead, a cut sequence).
size_t utf8Boyu(std::string_view s, size_t i);

}  // namespace zelka
