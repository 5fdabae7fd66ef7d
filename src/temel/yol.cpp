#include "temel/yol.hpp"

#include <system_error>

namespace zelka {

namespace fs = std::filesystem;

bool dirVar(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool fileVar(const fs::path& p) {
    std::error_code ec;
    const auto st = fs::status(p, ec);
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

// 1 to 40 of a-z, 0-9 and "-" (bytes: any other character, in UTF-8 too, is outside them).

}  // namespace zelka
