// Window placement: the file format, the restore checks and the watcher's rules.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <thread>

#include "pencere_ortam.hpp"
#include "windows/krom.hpp"
#include "windows/yerlesim.hpp"

using namespace zelka;
namespace fs = std::filesystem;
using platform::Yerlesim;

class YerlesimTest : public PencereTest {
protected:
    fs::path dosya() const { return veri() / "pencere-orben.json"; }
};

TEST_F(YerlesimTest, FileIsNamedAfterTheKeyInTheDataFolder) {
    EXPECT_EQ(yerlesimDosyasi("baslatici"), veri() / "pencere-baslatici.json");
    EXPECT_EQ(yerlesimDosyasi("orben"), dosya());
}

TEST_F(YerlesimTest, EncodesFiveIntegersWithoutSpaces) {
    EXPECT_EQ(yerlesimKodla({1, 120, 80, 1560, 980}), "[1,120,80,1560,980]");
    EXPECT_EQ(yerlesimKodla({3, -37, -66, 1403, 834}), "[3,-37,-66,1403,834]");
    EXPECT_EQ(yerlesimKodla({2, 0, 0, 800, 600}), "[1,0,0,800,600]");
}

TEST_F(YerlesimTest, RestoreChecks) {
    d().monitorler = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
    struct {
        const char* metin;
        std::optional<Yerlesim> uygulanan;
    } durumlar[] = {
        {"[1,120,80,1560,980]", Yerlesim{1, 120, 80, 1560, 980}},
        {"[3,10,10,1290,810]", Yerlesim{3, 10, 10, 1290, 810}},
        {"[2,10,10,1290,810]", Yerlesim{1, 10, 10, 1290, 810}},  // only 3 means maximised
        {"[0,10,10,1290,810]\n", Yerlesim{1, 10, 10, 1290, 810}},
        {"[1,-37,-66,1403,834]", Yerlesim{1, -37, -66, 1403, 834}},
        {"[1,0,0,500,350]", Yerlesim{1, 0, 0, 500, 350}},
        {"[1,0,0,499,350]", std::nullopt},
        {"[1,0,0,500,349]", std::nullopt},
        {"[1,2000,100,2600,700]", Yerlesim{1, 2000, 100, 2600, 700}},  // on the second monitor
        {"[1,3300,0,4000,800]", std::nullopt},                         // right of every monitor
        {"[1,0,1100,900,1700]", std::nullopt},                         // below every monitor
        {"[1,-800,-600,0,0]", std::nullopt},                           // touches only a corner point
        {"[1,10,10,1290]", std::nullopt},
        {"[1,10,10,1290,810,0]", std::nullopt},
        {"null", std::nullopt},
        {"", std::nullopt},
        {"{\"a\":1}", std::nullopt},
        {"[1,10,10,1290.5,810]", std::nullopt},
        {"[1,10,10,1.29e3,810]", std::nullopt},
        {"[1,10,10,\"1290\",810]", std::nullopt},
        {"[1,10,10,null,810]", std::nullopt},
        {"[1,0,0,2147483648,810]", std::nullopt},
        {"[1,-2147483649,0,1000,810]", std::nullopt},
        {"[1,0,0,18446744073709551616,810]", std::nullopt},
        {"[1,0,0,1280,800] x", std::nullopt},
        {"[1,0,0,1280,800", std::nullopt},
        {"[1,-2147483648,0,2147483647,800]", Yerlesim{1, -2147483648, 0, 2147483647, 800}},
    };
    for (const auto& c : durumlar) {
        d().pencereler[hwnd].uygulanan.reset();
        koy(dosya(), c.metin);
        const bool sonuc = yerlesimYukle("orben", hwnd);
        EXPECT_EQ(sonuc, c.uygulanan.has_value()) << c.metin;
        const auto& u = d().pencereler[hwnd].uygulanan;
        ASSERT_EQ(u.has_value(), c.uygulanan.has_value()) << c.metin;
        if (u) {
            EXPECT_EQ(u->ShowCmd, c.uygulanan->ShowCmd) << c.metin;
            EXPECT_EQ(yerlesimKodla(*u), yerlesimKodla(*c.uygulanan)) << c.metin;
        }
        EXPECT_EQ(oku(dosya()), c.metin) << "the restore never touches the file";
    }
}

TEST_F(YerlesimTest, NoFileOrAFolderInItsPlaceRestoresNothing) {
    EXPECT_FALSE(yerlesimYukle("orben", hwnd));
    fs::create_directories(dosya());
    EXPECT_FALSE(yerlesimYukle("orben", hwnd));
    EXPECT_FALSE(d().pencereler[hwnd].uygulanan);
}

TEST_F(YerlesimTest, AnOversizedFileIsNoPlacement) {
    koy(dosya(), "[1,0,0,1280,800]" + std::string(10000, ' '));
    EXPECT_FALSE(yerlesimYukle("orben", hwnd));
}

TEST_F(YerlesimTest, WatcherWritesOnlyWhenThePlacementChanged) {
    std::string son;
    d().pencereler[hwnd].yerlesim = Yerlesim{1, 120, 80, 1560, 980};
    yerlesimOrnekle("orben", hwnd, son);  // the data folder is made on the way
    EXPECT_EQ(oku(dosya()), "[1,120,80,1560,980]");
    EXPECT_EQ(son, "[1,120,80,1560,980]");

    // Unchanged: nothing is written, so a removed file stays away.
    fs::remove(dosya());
    yerlesimOrnekle("orben", hwnd, son);
    EXPECT_FALSE(fs::exists(dosya()));

    d().pencereler[hwnd].yerlesim = Yerlesim{3, 120, 80, 1560, 980};
    yerlesimOrnekle("orben", hwnd, son);
    EXPECT_EQ(oku(dosya()), "[3,120,80,1560,980]");
    EXPECT_EQ(adlar(veri()), std::vector<std::string>{"pencere-orben.json"}) << "no temporary file is left";
}

TEST_F(YerlesimTest, WatcherSkipsWhatIsNoPlacementToKeep) {
    std::string son;
    auto& p = d().pencereler[hwnd];
    p.yerlesim = Yerlesim{1, 120, 80, 1560, 980};
    yerlesimOrnekle("orben", hwnd, son);
    ASSERT_EQ(oku(dosya()), "[1,120,80,1560,980]");

    struct {
        const char* ad;
        std::function<void()> kur, geriAl;
    } durumlar[] = {
        {"minimised",
         [&] {
             p.yerlesim = Yerlesim{2, 0, 0, 640, 480};
         },
         [&] {
             p.yerlesim = Yerlesim{1, 120, 80, 1560, 980};
         }},
        {"full screen",
         [&] {
             p.yerlesim = Yerlesim{1, 0, 0, 1920, 1080};
             ASSERT_TRUE(tamEkranDegistir(hwnd));
         },
         [&] {
             ASSERT_FALSE(tamEkranDegistir(hwnd));
             p.yerlesim = Yerlesim{1, 120, 80, 1560, 980};
         }},
        {"window gone",
         [&] {
             p.yerlesim = Yerlesim{1, 5, 5, 900, 700};
             p.var = false;
         },
         [&] {
             p.var = true;
             p.yerlesim = Yerlesim{1, 120, 80, 1560, 980};
         }},
        {"placement unreadable", [&] { p.yerlesim.reset(); },
         [&] {
             p.yerlesim = Yerlesim{1, 120, 80, 1560, 980};
         }},
    };
    for (auto& c : durumlar) {
        c.kur();
        yerlesimOrnekle("orben", hwnd, son);
        EXPECT_EQ(oku(dosya()), "[1,120,80,1560,980]") << c.ad;
        c.geriAl();
    }
    EXPECT_EQ(son, "[1,120,80,1560,980]");
}

TEST_F(YerlesimTest, WriteReplacesTheFileInsteadOfWritingIntoIt) {
    // A reader that opened the old file (here: a second link to it) keeps the whole old
    // placement: the new one arrives as a new file under the same name.
    koy(dosya(), "[1,10,10,1290,810]");
    fs::create_hard_link(dosya(), kok / "eski.json");
    std::string son;
    d().pencereler[hwnd].yerlesim = Yerlesim{3, 120, 80, 1560, 980};
    yerlesimOrnekle("orben", hwnd, son);
    EXPECT_EQ(oku(dosya()), "[3,120,80,1560,980]");
    EXPECT_EQ(oku(kok / "eski.json"), "[1,10,10,1290,810]");
    EXPECT_EQ(fs::status(dosya()).permissions() & fs::perms::all, fs::perms(0644));
    // The bytes are flushed before the rename, the folder after it.
    ASSERT_EQ(d().kaliciCagrilar.size(), 2u);
    EXPECT_TRUE(d().kaliciCagrilar[0].starts_with("dosya " + dosya().generic_string() + "."));
    EXPECT_EQ(d().kaliciCagrilar[1], "klasor " + veri().generic_string());
}

TEST_F(YerlesimTest, AFailedFlushKeepsThePreviousFile) {
    koy(dosya(), "[1,10,10,1290,810]");
    d().kaliciHatasi = "disk dolu";
    std::string son;
    d().pencereler[hwnd].yerlesim = Yerlesim{3, 120, 80, 1560, 980};
    yerlesimOrnekle("orben", hwnd, son);
    EXPECT_EQ(oku(dosya()), "[1,10,10,1290,810]");
    EXPECT_EQ(adlar(veri()), std::vector<std::string>{"pencere-orben.json"});
    // Not retried until the placement changes again.
    d().kaliciHatasi.reset();
    yerlesimOrnekle("orben", hwnd, son);
    EXPECT_EQ(oku(dosya()), "[1,10,10,1290,810]");
    d().pencereler[hwnd].yerlesim = Yerlesim{1, 120, 80, 1560, 980};
    yerlesimOrnekle("orben", hwnd, son);
    EXPECT_EQ(oku(dosya()), "[1,120,80,1560,980]");
}

TEST_F(YerlesimTest, ClosingLeavesWithThePlacementTheWindowComesBackTo) {
    auto& p = d().pencereler[hwnd];
    struct {
        const char* ad;
        std::function<void()> kur;
        std::optional<std::string> metin;
    } durumlar[] = {
        {"normal",
         [&] {
             p.yerlesim = Yerlesim{1, 200, 100, 1300, 900};
         },
         "[1,200,100,1300,900]"},
        {"maximised",
         [&] {
             p.yerlesim = Yerlesim{3, 200, 100, 1300, 900};
         },
         "[3,200,100,1300,900]"},
        {"minimised from normal", [&] { p.yerlesim = Yerlesim{2, 200, 100, 1300, 900, false}; },
         "[1,200,100,1300,900]"},
        {"minimised from maximised", [&] { p.yerlesim = Yerlesim{2, 200, 100, 1300, 900, true}; },
         "[3,200,100,1300,900]"},
        // Some platforms report the full screen's own rectangle as the normal one meanwhile.
        {"full screen from normal",
         [&] {
             p.yerlesim = Yerlesim{1, 200, 100, 1300, 900};
             ASSERT_TRUE(tamEkranDegistir(hwnd));
             p.yerlesim = Yerlesim{1, 0, 0, 1920, 1080};
         },
         "[1,200,100,1300,900]"},
        {"full screen from maximised",
         [&] {
             p.yerlesim = Yerlesim{3, 200, 100, 1300, 900};
             ASSERT_TRUE(tamEkranDegistir(hwnd));
             p.yerlesim = Yerlesim{1, 0, 0, 1920, 1080};
         },
         "[3,200,100,1300,900]"},
        {"window gone",
         [&] {
             p.yerlesim = Yerlesim{1, 200, 100, 1300, 900};
             p.var = false;
         },
         std::nullopt},
        {"placement unreadable", [&] { p.yerlesim.reset(); }, std::nullopt},
    };
    for (auto& c : durumlar) {
        p = sahte::PencereDurumu{};
        c.kur();
        const auto y = kapanisYerlesimi(hwnd);
        EXPECT_EQ(y ? std::optional(yerlesimKodla(*y)) : std::nullopt, c.metin) << c.ad;

        fs::remove(dosya());
        YerlesimKaydi kayit;
        yerlesimKapanis("orben", hwnd, kayit);
        EXPECT_EQ(fs::exists(dosya()) ? std::optional(oku(dosya())) : std::nullopt, c.metin) << c.ad;
        if (tamEkranMi()) tamEkranDegistir(hwnd);
    }
}

TEST_F(YerlesimTest, ClosingWritesOnceAndOnlyWhatTheWatcherHasNotWritten) {
    auto& p = d().pencereler[hwnd];
    p.yerlesim = Yerlesim{1, 120, 80, 1560, 980};
    YerlesimKaydi kayit;
    yerlesimOrnekle("orben", hwnd, kayit);
    ASSERT_EQ(oku(dosya()), "[1,120,80,1560,980]");

    // Unchanged since the watcher's tick: the close writes nothing (a removed file stays away).
    fs::remove(dosya());
    yerlesimKapanis("orben", hwnd, kayit);
    EXPECT_FALSE(fs::exists(dosya()));

    // Moved after the last tick: the close writes it, and after the close nothing writes again.
    YerlesimKaydi ikinci;
    yerlesimOrnekle("orben", hwnd, ikinci);
    p.yerlesim = Yerlesim{1, 300, 200, 1400, 900};
    yerlesimKapanis("orben", hwnd, ikinci);
    EXPECT_EQ(oku(dosya()), "[1,300,200,1400,900]");
    p.yerlesim = Yerlesim{3, 0, 0, 800, 600};
    yerlesimOrnekle("orben", hwnd, ikinci);
    yerlesimKapanis("orben", hwnd, ikinci);
    EXPECT_EQ(oku(dosya()), "[1,300,200,1400,900]");
    EXPECT_EQ(adlar(veri()), std::vector<std::string>{"pencere-orben.json"});
}

TEST_F(YerlesimTest, WatcherTicksUntilTheStopSignal) {
    d().pencereler[hwnd].yerlesim = Yerlesim{1, 120, 80, 1560, 980};
    DurSinyali dur;
    std::thread t([&] { yerlesimIzle("orben", hwnd, dur, std::chrono::milliseconds(5)); });
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(dosya()) && std::chrono::steady_clock::now() < son)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto once = std::chrono::steady_clock::now();
    dur.kapat();
    t.join();
    EXPECT_LT(std::chrono::steady_clock::now() - once, std::chrono::seconds(1)) << "the signal ends the wait at once";
    EXPECT_EQ(oku(dosya()), "[1,120,80,1560,980]");
}

TEST_F(YerlesimTest, StopSignalClosedBeforeTheFirstTickWritesNothing) {
    DurSinyali dur;
    dur.kapat();
    yerlesimIzle("orben", hwnd, dur, std::chrono::milliseconds(1));
    EXPECT_FALSE(fs::exists(dosya()));
    EXPECT_TRUE(dur.bekle(std::chrono::milliseconds(0)));
}
