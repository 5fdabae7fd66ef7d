#pragma once
// Files carried inside the executable (pages, scripts, the icon set), embedded at build time.
#include <optional>
#include <string_view>
#include <vector>

namespace zelka::gomulu {

// By name: "enjekte.js", "tarsel.html", "simge/orben.ico", ...
std::optional<std::string_view> dosya(std::string_view ad);
std::vector<std::string_view> adlar();

}  // namespace zelka::gomulu
