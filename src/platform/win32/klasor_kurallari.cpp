#include "platform/win32/klasor_kurallari.hpp"

#include "temel/yol.hpp"

namespace zelka {

namespace fs = std::filesystem;

fs::path baslatKuraliWindows(const std::optional<std::string>& appData) {
    return temiz(metinYolu(appData.value_or("")) / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "ZELKA");
}

fs::path masaustuKuraliWindows(const fs::path& profil) {
    if (dirVar(profil / "Desktop")) return temiz(profil / "Desktop");
    return temiz(profil / "OneDrive" / "Desktop");
}

}  // namespace zelka
