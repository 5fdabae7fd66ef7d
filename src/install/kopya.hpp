#pragma once
// Putting the running program in its install folder, and small file writes.
#include <filesystem>
#include <string_view>

#include "temel/hata.hpp"

namespace zelka {

// Whether the two names are the same file: equal without regard to letter case (as on
// Windows), unless both exist as distinct files (a case-sensitive file system).
bool ayniDosya(const std::filesystem::path& a, const std::filesystem::path& b);

// Copies kaynak over hedef: reads it whole, writes hedef + ".yeni", deletes hedef
// (ignoring failure) and renames the new file into place. Nothing when they are the same
// file. The first failure comes back with the system's text; the ".yeni" file stays then.
Sonuc<void> kendiniKopyala(const std::filesystem::path& kaynak, const std::filesystem::path& hedef);

Sonuc<void> dosyaYaz(const std::filesystem::path& dosya, std::string_view baytlar);

// The system's text for a failed step on a path.
Hata sistemHatasi(const std::filesystem::path& yol, const std::error_code& ec);

}  // namespace zelka
