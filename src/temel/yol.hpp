#pragma once
// Paths as UTF-8 text and in their clean form. Page texts, scripts and entries are UTF-8 on
// every system; on Windows a plain string() would be in the narrow code page, u8string() is
// UTF-8 everywhere.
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

// The path without "." and ".." parts and doubled separators, by its text alone.
inline std::filesystem::path temiz(const std::filesystem::path& p) { return p.lexically_normal(); }

// Whether a folder, or a file that is no folder, is there; an error counts as no.
bool dirVar(const std::filesystem::path& p);
bool fileVar(const std::filesystem::path& p);

}  // namespace zelka
