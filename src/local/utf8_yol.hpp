#pragma once
// Paths to and from UTF-8 text. Page texts are UTF-8 on every system; a plain std::string
// would be read in the system's narrow code page on Windows.
#include <filesystem>
#include <string>
#include <string_view>

namespace zelka {

inline std::filesystem::path utf8Yol(std::string_view s) {
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

inline std::string yolUtf8(const std::filesystem::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

}  // namespace zelka
