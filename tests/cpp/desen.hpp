#pragma once
// Regular-expression checks for the tests, compiled in one file of their own: std::regex
// costs seconds in every file that uses it.
#include <optional>
#include <string>
#include <vector>

namespace desen {

// The groups of the first match of `desen` in `metin` (0: the whole match); nothing when none.
std::optional<std::vector<std::string>> ara(const std::string& metin, const std::string& desen);
// Whether `desen` matches the whole of `metin`.
bool uyar(const std::string& metin, const std::string& desen);

}  // namespace desen
