#pragma once
// The per-user folder layout, the is-installed test and the data-name rule.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/katalog.hpp"
#include "temel/hata.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace fs = std::filesystem;

// The local folder rules, one per operating system; the platform picks its own.
// An unset variable is nullopt; an empty or relative one counts as unset: a relative folder
// would depend on where the program was started. Without any absolute answer (no home
// either) the result is the empty path: there is no local folder.
fs::path yerelKuraliWindows(const std::optional<std::string>& localAppData, const fs::path& ev);
fs::path yerelKuraliXdg(const std::optional<std::string>& localAppData,
                        const std::optional<std::string>& xdgDataHome, const fs::path& ev);
// The XDG data home: XDG_DATA_HOME when absolute, else ~/.local/share; empty without a home.
fs::path xdgVeriKurali(const std::optional<std::string>& xdgDataHome, const fs::path& ev);
// The XDG config home: XDG_CONFIG_HOME when absolute, else ~/.config; empty without a home.
fs::path xdgAyarKurali(const std::optional<std::string>& xdgConfigHome, const fs::path& ev);

// The local folder, or the error the user is shown when there is none.
Sonuc<fs::path> yerelBul();
// The local folder; empty when there is none (the folders below are then empty too). The
// entry refuses to run without one, so the program never works in a folder it guessed.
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

}  // namespace zelka
