#pragma once
// The per-user folder layout, the is-installed test and the data-name rule.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "temel/hata.hpp"
#include "temel/katalog.hpp"
#include "temel/kullanici_klasorleri.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace fs = std::filesystem;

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

// "^[a-z0-9-]{1,40}$" over the whole text.
bool veriAdiGecerli(std::string_view ad);

// Folder equality ignoring letter case (simple case folding), after cleaning.
bool ayniKlasor(const fs::path& a, const fs::path& b);
std::string katla(std::string_view utf8);

}  // namespace zelka
