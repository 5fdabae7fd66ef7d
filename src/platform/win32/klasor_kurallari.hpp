#pragma once
// The Windows rules for the two shortcut folders, as portable functions of their inputs.
#include <filesystem>
#include <optional>
#include <string>

namespace zelka {

// APPDATA + Microsoft\Windows\Start Menu\Programs\ZELKA; a relative path when APPDATA is unset.
std::filesystem::path baslatKuraliWindows(const std::optional<std::string>& appData);

// The profile's Desktop when it is a folder, else the profile's OneDrive\Desktop,
// whether that exists or not.
std::filesystem::path masaustuKuraliWindows(const std::filesystem::path& profil);

}  // namespace zelka
