// The process entry: runtime check, argument walk and the single-program dispatch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/baslat.hpp"
#include "platform/klasorler.hpp"
#include "sahte_ortam.hpp"
#include "shell/baslangic_hatasi.hpp"
#include "yapi_ayarlari.hpp"

using namespace zelka;
namespace fs = std::filesystem;

namespace {

struct Kayit {
    std::vector<std::string> olaylar;
    Sonuc<fs::path> kurSonucu = fs::path("C:/kurulu/DORVIK.exe");
    bool pencereAcilir = true;  // what every window role answers
};

Roller kaydeden(Kayit& k) {
    Roller r;
    r.pencere = [&k](const std::string& a, const std::string& adres, const std::string& b, unsigned w, unsigned h,
                     bool buyuk) {
        k.olaylar.push_back("pencere " + a + " " + adres + " " + b + " " + std::to_string(w) + "x" + std::to_string(h) +
                            (buyuk ? " buyuk" : ""));
        return k.pencereAcilir;
    };
    r.yerelPencere = [&k](const uygulama& e, const std::string& b) {
        k.olaylar.push_back("yerel " + e.Anahtar + " " + b);
        return k.pencereAcilir;
    };
    r.baslatici = [&k] {
        k.olaylar.push_back("baslatici");
        return k.pencereAcilir;
    };
    r.kaldir = [&k] { k.olaylar.push_back("kaldir"); };
    r.tekilKur = [&k](const uygulama& e) {
        k.olaylar.push_back("tekilKur " + e.Anahtar);
        return k.kurSonucu;
    };
    r.tekilKaldir = [&k](const uygulama& e) { k.olaylar.push_back("tekilKaldir " + e.Anahtar); };
    return r;
}

}  // namespace

class BaslatTest : public SahteTest {
protected:
    // A clean fake with an absolute home (the fake's own is a Windows path, relative here),
    // so that the entry finds a local folder; the recorded roles write nothing there.
    void SetUp() override { sifirla(); }
    void sifirla() {
        sahte::sifirla();
        d().ev = "/Users/ayse";
    }
    std::vector<std::string> calis(std::string_view tekil, std::vector<std::string> args) {
        k.olaylar.clear();
        EXPECT_EQ(calistir(tekil, args, kaydeden(k)), 0);
        return k.olaylar;
    }
    Kayit k;
};

TEST_F(BaslatTest, ArgumentWalkOfTheLauncherBuild) {
    const std::string orben = "pencere orben " + uygulamaAdresi("orben") + " ORBEN 1440x900 buyuk";
    struct Durum {
        std::vector<std::string> args;
        std::string beklenen;
        std::string kimlik;
    } durumlar[] = {
        {{}, "baslatici", "ZELKA.Masaustu"},
        {{"--UYGULAMA", "ORBEN"}, orben, "ZELKA.Masaustu.orben"},
        {{"--uygulama", "tarsel"}, "baslatici", "ZELKA.Masaustu"},
        {{"--uygulama"}, "baslatici", "ZELKA.Masaustu"},
        {{"--uygulama", "--kaldir"}, "kaldir", ""},
        {{"--kaldir", "--uygulama", "orben"}, "kaldir", ""},
        {{"--uygulama", "orben", "--kaldir"}, orben, "ZELKA.Masaustu.orben"},
        {{"--KALDIR"}, "kaldir", ""},
        {{"-x", "foo", "--uygulama", "yok", "--uygulama", "lms"},
         "pencere lms " + uygulamaAdresi("lms") + " SORVEN 1440x900 buyuk",
         "ZELKA.Masaustu.lms"},
    };
    for (const auto& c : durumlar) {
        sifirla();
        auto olaylar = calis("", c.args);
        ASSERT_EQ(olaylar.size(), 1u);
        EXPECT_EQ(olaylar[0], c.beklenen);
        if (c.kimlik.empty()) EXPECT_TRUE(d().kimlikler.empty());
        else EXPECT_EQ(d().kimlikler, std::vector<std::string>{c.kimlik});
    }
}

TEST_F(BaslatTest, WithoutRuntimeNothingRunsAndTheDownloadPageOpens) {
    for (auto yok : {Sonuc<std::string>(std::string()), Sonuc<std::string>(hata("HRESULT"))}) {
        sifirla();
        d().calismaZamani = yok;
        EXPECT_TRUE(calis("", {"--kaldir"}).empty());
        EXPECT_TRUE(calis("dorvik", {"--kaldir"}).empty());
        ASSERT_EQ(d().mesajlar.size(), 2u);
        EXPECT_EQ(d().mesajlar[0].first, "ZELKA Masaüstü");
        EXPECT_EQ(d().mesajlar[0].second,
                  "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda bulunamadı.\n\n"
                  "Windows 10/11'de genellikle kuruludur. Kurmak için:\n" +
                      indirmeAdresi());
        EXPECT_EQ(d().acilanAdresler, (std::vector<std::string>{indirmeAdresi(), indirmeAdresi()}));
    }
    EXPECT_TRUE(indirmeAdresi().ends_with("/fwlink/p/?LinkId=2124703"));
}

TEST_F(BaslatTest, AMissingLoaderIsNotAMissingRuntime) {
    d().calismaZamani = hata("Unable to load WebView2Loader.dll from disk: x -- or from memory: y");
    d().yukleyiciYok = true;
    EXPECT_TRUE(calis("", {}).empty());
    EXPECT_TRUE(calis("dorvik", {"--kaldir"}).empty());
    ASSERT_EQ(d().mesajlar.size(), 2u);
    EXPECT_EQ(d().mesajlar[0].first, "ZELKA Masaüstü");
    // Where the file comes from, so that the remedy can be followed.
    EXPECT_EQ(d().mesajlar[0].second,
              "Programın kendi dosyası WebView2Loader.dll bulunamadı.\n\n"
              "Bu dosya Microsoft'un WebView2 SDK'sındadır: NuGet paketi Microsoft.Web.WebView2, içindeki "
              "build\\native\\x64\\WebView2Loader.dll dosyası (BENIOKU.txt adım adım anlatır).\n\n"
              "Dosyayı programın yanına koyun ya da programı, bu dosyayı içeren paketten yeniden kurun.");
    EXPECT_TRUE(d().acilanAdresler.empty());  // no download page: the runtime is not what is missing
}

// A file of the loader's name that cannot serve is of the wrong kind, not missing.
TEST_F(BaslatTest, AWrongLoaderFileIsToldAsTheWrongKind) {
    d().calismaZamani =
        hata("Unable to load WebView2Loader.dll from disk: LoadLibrary: Bad EXE format -- or from memory: y");
    d().yukleyiciYok = true;
    d().yukleyiciKusuru = "32 bit (x86) kopyası; bu program 64 bit (x64) kopyasıyla çalışır";
    EXPECT_TRUE(calis("", {}).empty());
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].first, "ZELKA Masaüstü");
    EXPECT_EQ(d().mesajlar[0].second,
              "Programın yanındaki WebView2Loader.dll dosyası yanlış türde: 32 bit (x86) kopyası; bu program 64 bit "
              "(x64) kopyasıyla çalışır.\n\n"
              "Bu dosya Microsoft'un WebView2 SDK'sındadır: NuGet paketi Microsoft.Web.WebView2, içindeki "
              "build\\native\\x64\\WebView2Loader.dll dosyası (BENIOKU.txt adım adım anlatır).\n\n"
              "Yanlış dosyanın yerine bu 64 bit (x64) kopyayı koyun.");
    EXPECT_TRUE(d().acilanAdresler.empty());
    EXPECT_TRUE(d().baslatilanlar.empty());
}

// A window that cannot be opened (no display, no browser) must not look like success to
// whoever started the program.
TEST_F(BaslatTest, ExitStatusIsOneWhenTheRolesWindowCannotBeOpened) {
    struct Durum {
        std::string_view tekil;
        std::vector<std::string> args;
    } durumlar[] = {{"", {}}, {"", {"--uygulama", "orben"}}, {"dorvik", {}}, {"velto", {}}};
    for (const auto& c : durumlar) {
        sifirla();
        k.olaylar.clear();
        k.pencereAcilir = false;
        EXPECT_EQ(calistir(c.tekil, c.args, kaydeden(k)), 1) << c.tekil;
        EXPECT_EQ(k.olaylar.size(), 1u) << c.tekil;
        k.pencereAcilir = true;
        EXPECT_EQ(calistir(c.tekil, c.args, kaydeden(k)), 0) << c.tekil;
    }
}

// Without a local folder every role would work in the folder the program was started in;
// a removal once deleted ./Programs/ZELKA there.
TEST_F(BaslatTest, WithoutAHomeNoRoleRunsAndTheUserIsTold) {
    struct Durum {
        std::string_view tekil;
        std::vector<std::string> args;
        std::string baslik;
    } durumlar[] = {{"", {}, "ZELKA Masaüstü"},
                    {"", {"--kaldir"}, "ZELKA Masaüstü"},
                    {"", {"--uygulama", "orben"}, "ZELKA Masaüstü"},
                    {"dorvik", {"--kaldir"}, "DORVIK Büro"},
                    {"velto", {}, "VELTO Kiosk"}};
    for (const auto& c : durumlar) {
        for (const char* yerelDegeri : {"", ".", "AppData/Local"}) {
            SCOPED_TRACE(std::string(c.tekil) + " " + yerelDegeri);
            sifirla();
            d().ev.clear();
            if (*yerelDegeri) d().ortam["LOCALAPPDATA"] = yerelDegeri;
            k.olaylar.clear();
            EXPECT_EQ(calistir(c.tekil, c.args, kaydeden(k)), 1);
            EXPECT_TRUE(k.olaylar.empty());
            EXPECT_TRUE(d().sorular.empty());
            ASSERT_EQ(d().mesajlar.size(), 1u);
            EXPECT_EQ(d().mesajlar[0].first, c.baslik);
            EXPECT_EQ(d().mesajlar[0].second,
                      "Program çalışamadı: kullanıcı klasörünüz belirlenemedi: ev klasörü tanımlı değil.\n\n"
                      "Kullanıcı klasörü olmadan program hiçbir dosyaya dokunmaz.");
        }
    }
    // An absolute local folder is enough.
    sifirla();
    d().ev.clear();
    d().ortam["LOCALAPPDATA"] = "/Yerel";
    EXPECT_EQ(calis("", {"--kaldir"}), std::vector<std::string>{"kaldir"});
}

TEST_F(BaslatTest, AnEditionKeyThatNamesNothingIsTheLauncher) {
    EXPECT_EQ(calis("yok", {}), std::vector<std::string>{"baslatici"});
}

class TekilTest : public BaslatTest {
protected:
    void SetUp() override {
        BaslatTest::SetUp();
        // A folder of this process's own: ctest runs each test as a process of its own, side by
        // side, and one's clean-up must not take the folder from under another.
        kok = fs::temp_directory_path() / ("zelka-tekil-" + std::to_string(::getpid()));
        fs::remove_all(kok);
        d().ortam["LOCALAPPDATA"] = kok.string();
        d().exe = kok / "indirilen" / "DORVIK.exe";
    }
    void TearDown() override { fs::remove_all(kok); }
    fs::path kok;
};

TEST_F(TekilTest, RemovalAnywhereAmongTheArguments) {
    EXPECT_EQ(calis("dorvik", {"x", "--Kaldir"}), std::vector<std::string>{"tekilKaldir dorvik"});
    EXPECT_TRUE(d().sorular.empty());
}

TEST_F(TekilTest, FromTheInstallFolderNoQuestion) {
    d().exe = kok / "programs" / "zelka-DORVIK" / "DORVIK.exe";  // other letter case
    EXPECT_EQ(calis("dorvik", {}),
              std::vector<std::string>{"pencere dorvik " + uygulamaAdresi("dorvik") + " DORVIK Büro 1440x900 buyuk"});
    EXPECT_TRUE(d().sorular.empty());
    EXPECT_EQ(d().kimlikler, std::vector<std::string>{"ZELKA.dorvik"});
}

TEST_F(TekilTest, InstalledCopyExistsNoQuestion) {
    fs::create_directories(kok / "Programs" / "ZELKA-dorvik");
    std::ofstream(kok / "Programs" / "ZELKA-dorvik" / "DORVIK.exe") << "x";
    d().mevcutKayitlar.insert("ZELKA-dorvik");
    EXPECT_EQ(calis("dorvik", {}).size(), 1u);
    EXPECT_TRUE(d().sorular.empty());
}

TEST_F(TekilTest, AnIncompleteInstallationIsOfferedAgain) {
    // What a broken installation left: the program without its uninstall entry, or the
    // entry without the program. Neither can be used and removed as installed, so asked again.
    struct {
        bool program, kayit;
        size_t soru;
    } durumlar[] = {{true, false, 1}, {false, true, 1}, {false, false, 1}, {true, true, 0}};
    for (const auto& c : durumlar) {
        sifirla();
        d().ortam["LOCALAPPDATA"] = kok.string();
        d().exe = kok / "indirilen" / "DORVIK.exe";
        fs::remove_all(kok);
        if (c.program) {
            fs::create_directories(kok / "Programs" / "ZELKA-dorvik");
            std::ofstream(kok / "Programs" / "ZELKA-dorvik" / "DORVIK.exe") << "x";
        }
        if (c.kayit) d().mevcutKayitlar.insert("ZELKA-dorvik");
        calis("dorvik", {});
        EXPECT_EQ(d().sorular.size(), c.soru) << c.program << c.kayit;
    }
}

TEST_F(TekilTest, TheQuestionNamesWhereThisSystemRemovesPrograms) {
    const uygulama& e = *bul(uygulamalar(), "dorvik");
    const std::string bas =
        "DORVIK Büro — Mali müşavir bürosu yönetimi\n\nProgram bu bilgisayara kurulsun mu?\n\n"
        "• Başlat menüsü › ZELKA klasörüne ve masaüstüne kısayol eklenir\n• Yönetici izni gerekmez\n";
    const std::string son = "\n\nHayır derseniz program kurulmadan bir kez açılır.";
    d().kaldirmaYeri = platform::KaldirmaYeri::ProgramListesi;
    EXPECT_EQ(kurulumSorusu(e), bas + "• Denetim Masası › Programlar'dan kaldırılabilir" + son);
    d().kaldirmaYeri = platform::KaldirmaYeri::MenuEylemi;
    EXPECT_EQ(kurulumSorusu(e), bas + "• Uygulama menüsünde kısayola sağ tıklayıp \"Kaldır\" ile kaldırılabilir" + son);
    calis("dorvik", {});
    ASSERT_EQ(d().sorular.size(), 1u);
    EXPECT_EQ(d().sorular[0].second, kurulumSorusu(e));
}

TEST_F(TekilTest, YesInstallsAndStartsTheInstalledCopy) {
    d().soruCevaplari = {true};
    EXPECT_EQ(calis("dorvik", {}), std::vector<std::string>{"tekilKur dorvik"});
    ASSERT_EQ(d().sorular.size(), 1u);
    EXPECT_EQ(d().sorular[0].first, "DORVIK Büro Kurulum");
    EXPECT_EQ(d().sorular[0].second,
              "DORVIK Büro — Mali müşavir bürosu yönetimi\n\nProgram bu bilgisayara kurulsun mu?\n\n"
              "• Başlat menüsü › ZELKA klasörüne ve masaüstüne kısayol eklenir\n• Yönetici izni gerekmez\n"
              "• Denetim Masası › Programlar'dan kaldırılabilir\n\nHayır derseniz program kurulmadan bir kez açılır.");
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].first, "DORVIK Büro");
    EXPECT_EQ(d().mesajlar[0].second,
              "DORVIK Büro kuruldu. Masaüstündeki ve Başlat menüsündeki kısayoldan açabilirsiniz.\n\nŞimdi açılıyor…");
    ASSERT_EQ(d().baslatilanlar.size(), 1u);
    EXPECT_EQ(d().baslatilanlar[0].program, fs::path("C:/kurulu/DORVIK.exe"));
    EXPECT_TRUE(d().baslatilanlar[0].argumanlar.empty());
    EXPECT_TRUE(d().kimlikler.empty());
}

TEST_F(TekilTest, NoOpensOnceAndAsksAgainNextTime) {
    EXPECT_EQ(calis("dorvik", {}).size(), 1u);
    EXPECT_EQ(calis("dorvik", {}).size(), 1u);
    EXPECT_EQ(d().sorular.size(), 2u);
    EXPECT_TRUE(d().baslatilanlar.empty());
}

TEST_F(TekilTest, InstallFailureReportsAndOpensFromHere) {
    d().soruCevaplari = {true};
    k.kurSonucu = hata("erişim engellendi");
    auto olaylar = calis("dorvik", {});
    ASSERT_EQ(olaylar.size(), 2u);
    EXPECT_EQ(olaylar[1].rfind("pencere dorvik", 0), 0u);
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].second, "Kurulum tamamlanamadı: erişim engellendi\n\nProgram kurulmadan açılacak.");
}

TEST_F(TekilTest, UnknownExecutablePathCountsAsOutside) {
    d().exe.reset();
    calis("dorvik", {});
    EXPECT_EQ(d().sorular.size(), 1u);
}

TEST_F(TekilTest, OnlyTheKioskQuestionTakesNoAfterItsTime) {
    // A kiosk restarted after a power cut has nobody to answer: unanswered, it opens as "no".
    const uygulama& velto = *bul(yerelProgramlar(), "velto");
    const uygulama& tarsel = *bul(yerelProgramlar(), "tarsel");
    const uygulama& dorvik = *bul(uygulamalar(), "dorvik");
    const auto sure = std::chrono::milliseconds(yapi::KIOSK_SORU_MS);
    EXPECT_EQ(kurulumSorusuSuresi(velto), sure);
    EXPECT_EQ(kurulumSorusuSuresi(tarsel), std::nullopt);
    EXPECT_EQ(kurulumSorusuSuresi(dorvik), std::nullopt);
    const std::string not_ =
        "\nYanıt verilmezse " + std::to_string((yapi::KIOSK_SORU_MS + 999) / 1000) + " saniye sonra kurulmadan açılır.";
    EXPECT_TRUE(kurulumSorusu(velto).ends_with("Hayır derseniz program kurulmadan bir kez açılır." + not_));
    EXPECT_EQ(kurulumSorusu(tarsel).find("Yanıt verilmezse"), std::string::npos);

    d().exe = kok / "indirilen" / "VELTO.exe";
    EXPECT_EQ(calis("velto", {}), std::vector<std::string>{"yerel velto VELTO Kiosk"});
    ASSERT_EQ(d().sorular.size(), 1u);
    EXPECT_EQ(d().sorular[0].first, "VELTO Kiosk Kurulum");
    EXPECT_EQ(d().sorular[0].second, kurulumSorusu(velto));
    EXPECT_EQ(d().soruSureleri, (std::vector<std::optional<std::chrono::milliseconds>>{sure}));
    EXPECT_TRUE(d().baslatilanlar.empty());

    d().exe = kok / "indirilen" / "DORVIK.exe";
    calis("dorvik", {});
    ASSERT_EQ(d().soruSureleri.size(), 2u);
    EXPECT_EQ(d().soruSureleri[1], std::nullopt);
}

TEST_F(TekilTest, LocalProgramEditionOpensItsOwnWindow) {
    EXPECT_EQ(calis("velto", {"--uygulama", "orben"}), std::vector<std::string>{"yerel velto VELTO Kiosk"});
    EXPECT_EQ(d().kimlikler, std::vector<std::string>{"ZELKA.velto"});
}
