#pragma once
// The per-user folder layout, the is-installed test and the data-name rule.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/katalog.hpp"

namespace zelka {

namespace fs = std::filesystem;

// The local folder rules, one per operating system; the platform picks its own.
// An unset variable is nullopt; an empty one counts as unset.
fs::path yerelKuraliWindows(const std::optional<std::string>& localAppData, const fs::path& ev);
fs::path yerelKuraliXdg(const std::optional<std::string>& localAppData,
                        const std::optional<std::string>& xdgDataHome, const fs::path& ev);

fs::path yerel();
fs::path kurulumKlasoru();
fs::path veriKlasoru();
fs::path profilKlasoru();
fs::path tekilKlasor(const uygulama& e);
std::string tekilDosya(const uygulama& e);
// The launcher's installed executable (ZELKA.exe on Windows).
fs::path kurulumDosyasi();
bool kuruluMu();

bool dirVar(const fs::path& p);
bool fileVar(const fs::path& p);

// "^[a-z0-9-]{1,40}$" over the whole text.
bool veriAdiGecerli(std::string_view ad);

// Folder equality ignoring letter case (simple case folding), after cleaning.
bool ayniKlasor(const fs::path& a, const fs::path& b);
std::string katla(std::string_view utf8);

fs::path temiz(const fs::path& p);

}  // namespace zelka
