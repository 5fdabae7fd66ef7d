// Window chrome: the full-screen flag and the window icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pencere_ortam.hpp"
#include "temel/gomulu.hpp"
#include "windows/krom.hpp"

using namespace zelka;
namespace fs = std::filesystem;

using KromTest = PencereTest;

TEST_F(KromTest, FullScreenTogglesTheProcessFlag) {
    EXPECT_FALSE(tamEkranMi());
    EXPECT_TRUE(tamEkranDegistir(hwnd));
    EXPECT_TRUE(tamEkranMi());
    EXPECT_TRUE(d().pencereler[hwnd].tamEkran);
    EXPECT_FALSE(tamEkranDegistir(hwnd));
    EXPECT_FALSE(tamEkranMi());
    EXPECT_FALSE(d().pencereler[hwnd].tamEkran);
}

TEST_F(KromTest, FullScreenThatCannotBeEnteredLeavesAllAsItWas) {
    d().tamEkranGirilemez = true;
    EXPECT_FALSE(tamEkranDegistir(hwnd));
    EXPECT_FALSE(tamEkranMi());
    EXPECT_FALSE(d().pencereler[hwnd].tamEkran);
    // The next toggle tries to enter again rather than to leave.
    d().tamEkranGirilemez = false;
    EXPECT_TRUE(tamEkranDegistir(hwnd));
}

TEST_F(KromTest, InstalledIconComesFirst) {
    const fs::path kurulu = kurulum() / "simge" / "orben.ico";
    koy(kurulu, "kurulu simge");
    simgeAta(hwnd, "orben");
    EXPECT_EQ(d().pencereler[hwnd].simgeler, std::vector<fs::path>{kurulu});
    EXPECT_TRUE(adlar(d().gecici).empty()) << "no temporary copy when the launcher is installed";
}

TEST_F(KromTest, WithoutAnInstalledIconACopyGoesToTheTemporaryFolder) {
    const auto veri = gomulu::dosya("simge/dorvik.ico");
    ASSERT_TRUE(veri);
    const fs::path kopya = d().gecici / "zelka-dorvik.ico";
    koy(kopya, "eski kopya");
    simgeAta(hwnd, "dorvik");
    EXPECT_EQ(d().pencereler[hwnd].simgeler, std::vector<fs::path>{kopya});
    EXPECT_EQ(oku(kopya), std::string(*veri));
    EXPECT_EQ(fs::status(kopya).permissions() & fs::perms::all, fs::perms(0644));
    EXPECT_EQ(adlar(d().gecici), std::vector<std::string>{"zelka-dorvik.ico"});
}

TEST_F(KromTest, LauncherKeepsTheProgramIcon) {
    simgeAta(hwnd, "baslatici");
    EXPECT_TRUE(d().pencereler[hwnd].simgeler.empty());
    EXPECT_TRUE(adlar(d().gecici).empty());
}

TEST_F(KromTest, ALinkPlantedAtTheCopysNameIsReplacedNotWrittenThrough) {
    const fs::path hedef = kok / "baskasinin-dosyasi";
    koy(hedef, "dokunulmamali");
    fs::create_symlink(hedef, d().gecici / "zelka-orben.ico");
    simgeAta(hwnd, "orben");
    EXPECT_EQ(oku(hedef), "dokunulmamali");
    EXPECT_FALSE(fs::is_symlink(d().gecici / "zelka-orben.ico"));
    EXPECT_EQ(oku(d().gecici / "zelka-orben.ico"), std::string(*gomulu::dosya("simge/orben.ico")));
}
