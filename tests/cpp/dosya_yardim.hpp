#pragma once
// File helpers shared by the test fixtures that work in real temporary folders.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dosya_yardim {

inline std::string oku(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void koy(const std::filesystem::path& p, const std::string& metin) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << metin;
}

// File names in a folder, sorted; empty when the folder does not exist.
inline std::vector<std::string> adlar(const std::filesystem::path& klasor) {
    std::vector<std::string> v;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(klasor, ec), son; !ec && it != son; it.increment(ec))
        v.push_back(it->path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace dosya_yardim
