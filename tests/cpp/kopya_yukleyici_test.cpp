// An installed copy carries the runtime loader library that sat beside the installing program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "install/kopya.hpp"

namespace fs = std::filesystem;

TEST(KendiniKopyala, LoaderLibraryTravelsWithTheExecutable) {
    // This process's own folder: runs of several checkouts may be under way side by side.
    const fs::path kok = fs::temp_directory_path() / ("zelka-kopya-yukleyici-" + std::to_string(::getpid()));
    fs::remove_all(kok);
    fs::create_directories(kok / "indirilen");
    fs::create_directories(kok / "kurulu");
    std::ofstream(kok / "indirilen" / "ZELKA.exe") << "program";
    std::ofstream(kok / "indirilen" / "WebView2Loader.dll") << "yukleyici";
    ASSERT_TRUE(zelka::kendiniKopyala(kok / "indirilen" / "ZELKA.exe", kok / "kurulu" / "ZELKA.exe"));
    EXPECT_TRUE(fs::exists(kok / "kurulu" / "ZELKA.exe"));
    std::ifstream in(kok / "kurulu" / "WebView2Loader.dll");
    std::string icerik;
    in >> icerik;
    EXPECT_EQ(icerik, "yukleyici");
    fs::remove_all(kok);
}
