#include "temel/kullanici_klasorleri.hpp"

#include "temel/yol.hpp"

namespace zelka {

namespace {

// Only an absolute folder counts; a relative one would be found under whatever folder the
// program happened to start in.
std::optional<fs::path> mutlak(const std::optional<std::string>& s) {
    if (!s || s->empty()) return std::nullopt;
    fs::path p = metinYolu(*s);
    if (!p.is_absolute()) return std::nullopt;
    return temiz(p);
}

fs::path evAlti(const fs::path& ev, const fs::path& alt) {
    if (ev.empty() || !ev.is_absolute()) return {};
    return temiz(ev / alt);
}

}  // namespace

fs::path yerelKuraliWindows(const std::optional<std::string>& localAppData, const fs::path& ev) {
    if (auto p = mutlak(localAppData)) return *p;
    return evAlti(ev, fs::path("AppData") / "Local");
}

fs::path xdgVeriKurali(const std::optional<std::string>& xdgDataHome, const fs::path& ev) {
    if (auto p = mutlak(xdgDataHome)) return *p;
    return evAlti(ev, fs::path(".local") / "share");
}

fs::path xdgAyarKurali(const std::optional<std::string>& xdgConfigHome, const fs::path& ev) {
    if (auto p = mutlak(xdgConfigHome)) return *p;
    return evAlti(ev, ".config");
}

fs::path yerelKuraliXdg(const std::optional<std::string>& localAppData, const std::optional<std::string>& xdgDataHome,
                        const fs::path& ev) {
    if (auto p = mutlak(localAppData)) return *p;
    return xdgVeriKurali(xdgDataHome, ev);
}

}  // namespace zelka
