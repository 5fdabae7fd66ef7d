#pragma once
// Per-user installation and removal of the launcher and of single-program editions.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "temel/hata.hpp"
#include "temel/katalog.hpp"

namespace zelka {

// An installation's whole outcome. A failed one has taken back what it made and has no path.
struct KurulumSonucu {
    std::filesystem::path yol;  // empty on failure
    std::optional<Hata> hata;
    Sonuc<std::filesystem::path> sonuc() const;
};

// The launcher: copy, icons, shortcuts (the chosen web applications also on the desktop),
// uninstall entry.
KurulumSonucu kurulumYap(const std::vector<std::string>& masaustuAnahtarlari);
Sonuc<std::filesystem::path> kur(const std::vector<std::string>& masaustuAnahtarlari);
// Removes what the launcher's installation made and says so; the data folder stays.
void kaldir();

KurulumSonucu tekilKurulumYap(const uygulama& e);
Sonuc<std::filesystem::path> tekilKur(const uygulama& e);
void tekilKaldir(const uygulama& e);

// The final messages.
std::string kaldirmaMesaji();
std::string tekilKaldirmaMesaji(const uygulama& e);

}  // namespace zelka
