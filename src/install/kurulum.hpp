#pragma once
// Per-user installation and removal of the launcher and of single-program editions.
#include <filesystem>
#include <string>
#include <vector>

#include "app/hata.hpp"
#include "app/katalog.hpp"

namespace zelka {

Sonuc<std::filesystem::path> kur(const std::vector<std::string>& masaustuAnahtarlari);
void kaldir();
Sonuc<std::filesystem::path> tekilKur(const uygulama& e);
void tekilKaldir(const uygulama& e);

}  // namespace zelka
