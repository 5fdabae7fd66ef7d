// The Windows rules for the Start-menu and desktop folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/win32/klasor_kurallari.hpp"

using namespace zelka;
namespace fs = std::filesystem;

TEST(KlasorKurallari, StartMenuFolder) {
    EXPECT_EQ(baslatKuraliWindows(std::string("C:/Users/O'Neill/AppData/Roaming")),
              fs::path("C:/Users/O'Neill/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/ZELKA"));
    // Unset or empty: the relative path, which the scripts then resolve in their working folder.
    EXPECT_EQ(baslatKuraliWindows(std::nullopt), fs::path("Microsoft/Windows/Start Menu/Programs/ZELKA"));
    EXPECT_EQ(baslatKuraliWindows(std::string()), fs::path("Microsoft/Windows/Start Menu/Programs/ZELKA"));
}

TEST(KlasorKurallari, DesktopFolder) {
    std::string sablon = (fs::temp_directory_path() / "zk-masaustu-XXXXXX").string();
    ASSERT_NE(::mkdtemp(sablon.data()), nullptr);
    const fs::path profil = fs::path(sablon) / "Yıldız Market";
    fs::create_directories(profil / "OneDrive" / "Desktop");

    // Without a Desktop folder: the OneDrive one.
    EXPECT_EQ(masaustuKuraliWindows(profil), profil / "OneDrive" / "Desktop");
    // A file called Desktop is not a folder.
    std::ofstream(profil / "Desktop") << "x";
    EXPECT_EQ(masaustuKuraliWindows(profil), profil / "OneDrive" / "Desktop");
    // With one, it wins even though OneDrive has one too.
    fs::remove(profil / "Desktop");
    fs::create_directories(profil / "Desktop");
    EXPECT_EQ(masaustuKuraliWindows(profil), profil / "Desktop");
    // The OneDrive desktop is the answer whether it exists or not.
    fs::remove_all(profil);
    EXPECT_EQ(masaustuKuraliWindows(profil), profil / "OneDrive" / "Desktop");
    EXPECT_EQ(masaustuKuraliWindows(fs::path()), fs::path("OneDrive/Desktop"));
    fs::remove_all(sablon);
}
