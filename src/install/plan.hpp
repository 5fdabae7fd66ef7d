#pragma once
// What an installation makes: the shortcuts in their order and the uninstall entry.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "temel/katalog.hpp"

namespace zelka {

// The launcher: its Start-menu and desktop shortcuts, one Start-menu shortcut per web
// application in catalogue order, then a desktop shortcut for each chosen key that is
// exactly a web-application key, in the order given (others are skipped).
std::vector<platform::Kisayol> baslaticiKisayollari(const std::filesystem::path& kurulu,
                                                    const std::vector<std::string>& masaustuAnahtarlari);
platform::KaldirmaKaydi baslaticiKaydi(const std::filesystem::path& kurulu);

// A single-program edition: its Start-menu shortcut, then its desktop shortcut.
std::vector<platform::Kisayol> tekilKisayollari(const uygulama& e, const std::filesystem::path& kurulu);
platform::KaldirmaKaydi tekilKaydi(const uygulama& e, const std::filesystem::path& kurulu);

// The icon set's ".ico" files, by name: what the launcher writes into its "simge" folder.
std::vector<std::string> simgeDosyalari();

// Every file an installation may put in its program folder, relative to that folder: the
// program, its new copy left by a failed rename, the runtime's loader library copied beside
// it, the icons. A removal deletes these and nothing else.
std::vector<std::filesystem::path> baslaticiDosyalari();
std::vector<std::filesystem::path> tekilDosyalari(const uygulama& e);

// A shortcut works in the folder of its target.
std::filesystem::path kisayolKlasoru(const platform::Kisayol& k);

}  // namespace zelka
