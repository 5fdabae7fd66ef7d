#pragma once
// The taskbar identity of a Windows shortcut: the property System.AppUserModel.ID in the
// property store block of the ".lnk" file. A pinned window groups with the shortcut that
// started it, and a shortcut pinned from a window keeps its arguments, only when the two
// carry the same identity. WScript.Shell cannot set it, so the program writes it into the
// file that the script saved.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"
#include "temel/hata.hpp"

namespace zelka {

// The link's bytes with the identity set (added, or replacing an earlier one); every other
// part of the file, other properties included, stays as it was. An error for bytes that are
// not a shell link.
Sonuc<std::string> kimlikliKisayol(std::string_view lnk, std::string_view kimlik);

// The identity a link carries, if any.
std::optional<std::string> kisayolKimligi(std::string_view lnk);

// Sets the identity of a saved shortcut file, replacing the file whole.
Sonuc<void> kisayolaKimlikYaz(const std::filesystem::path& dosya, std::string_view kimlik);

// Each shortcut's file (its name + ".lnk") gets the identity of what it starts. A file that
// is missing fails here: the script that should have saved it did not.
Sonuc<void> kisayollaraKimlikYaz(const std::vector<platform::Kisayol>& kisayollar);

}  // namespace zelka
