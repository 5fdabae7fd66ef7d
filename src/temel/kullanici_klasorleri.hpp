#pragma once
// Where each operating system keeps a user's folders, as rules over the environment's values,
// so that every backend picks its own and the tests try them all on one machine.
#include <filesystem>
#include <optional>
#include <string>

namespace zelka {

namespace fs = std::filesystem;

// The local folder rules, one per operating system; the platform picks its own.
// An unset variable is nullopt; an empty or relative one counts as unset: a relative folder
// would depend on where the program was started. Without any absolute answer (no home
// either) the result is the empty path: there is no local folder.
fs::path yerelKuraliWindows(const std::optional<std::string>& localAppData, const fs::path& ev);
fs::path yerelKuraliXdg(const std::optional<std::string>& localAppData, const std::optional<std::string>& xdgDataHome,
                        const fs::path& ev);
// The XDG data home: XDG_DATA_HOME when absolute, else ~/.local/share; empty without a home.
fs::path xdgVeriKurali(const std::optional<std::string>& xdgDataHome, const fs::path& ev);
// The XDG config home: XDG_CONFIG_HOME when absolute, else ~/.config; empty without a home.
fs::path xdgAyarKurali(const std::optional<std::string>& xdgConfigHome, const fs::path& ev);

}  // namespace zelka
