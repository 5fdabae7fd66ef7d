#pragma once
// Texts for Windows calls that take a NUL-terminated UTF-16 string.
#include <optional>
#include <string>
#include <string_view>

#include "temel/utf8.hpp"

namespace zelka::win32 {

// A text that holds a NUL would be cut short by the system, so it converts to nothing.
inline std::optional<std::u16string> u16(std::string_view s) {
    if (s.find('\0') != std::string_view::npos) return std::nullopt;
    return utf16(s);
}

}  // namespace zelka::win32
