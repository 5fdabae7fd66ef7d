#pragma once
// Paths as UTF-8 text for scripts, entries and pages. On Windows a plain string() would
// be in the narrow code page; u8string() is UTF-8 on every system.
#include <filesystem>
#include <string>
#include <string_view>

namespace zelka {

inline std::string yolMetni(const std::filesystem::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

inline std::filesystem::path metinYolu(std::string_view s) {
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

}  // namespace zelka
