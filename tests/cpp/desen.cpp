/*
 * Compiles the pattern anew on each call, then searches or matches whole; a group that took no
 * part comes back as an empty string.
 */
#include "desen.hpp"

#include <regex>

namespace desen {

std::optional<std::vector<std::string>> ara(const std::string& metin, const std::string& d) {
    std::smatch m;
    if (!std::regex_search(metin, m, std::regex(d))) return std::nullopt;
    std::vector<std::string> gruplar;
    for (const auto& g : m) gruplar.push_back(g.str());
    return gruplar;
}

bool uyar(const std::string& metin, const std::string& d) { return std::regex_match(metin, std::regex(d)); }

}  // namespace desen
