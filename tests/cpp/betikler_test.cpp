// The Windows texts of installation, to the character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/betikler.hpp"
#include "platform/windows_komut.hpp"
#include "temel/yol.hpp"

using namespace zelka;

namespace {

const std::string EXE = R"(C:\Users\O'Neill\AppData\Local\Programs\ZELKA\ZELKA.exe)";
const std::string SIMGE = R"(C:\Users\O'Neill\AppData\Local\Programs\ZELKA\simge\zelka.ico)";

}  // namespace

TEST(Betikler, QuotingDoublesEveryQuoteThePowerShellReaderWouldEndOn) {
    struct {
        std::string deger, beklenen;
    } durumlar[] = {
        {"", "''"},
        {"ZELKA", "'ZELKA'"},
        {"O'Neill", "'O''Neill'"},
        {"''", "''''''"},
        {"Yıldız Market", "'Yıldız Market'"},
        {"$env:TEMP; `x` \"y\"", "'$env:TEMP; `x` \"y\"'"},  // nothing expands inside single quotes
        {"O\u2019Neill", "'O\u2019\u2019Neill'"},            // typographic quotes close a string too
        {"\u2018a\u201Ab\u201B", "'\u2018\u2018a\u201A\u201Ab\u201B\u201B'"},
        {"\u201Cçift\u201D", "'\u201Cçift\u201D'"},  // double ones do not
    };
    for (const auto& c : durumlar) EXPECT_EQ(tirnakla(c.deger), c.beklenen) << c.deger;
}

TEST(Betikler, ShortcutFragment) {
    EXPECT_EQ(kisayol(R"(C:\Users\O'Neill\Desktop\ZELKA Masaüstü.lnk)", EXE, "", SIMGE, "ZELKA ekosistem uygulamaları"),
              R"($k=$w.CreateShortcut('C:\Users\O''Neill\Desktop\ZELKA Masaüstü.lnk');)"
              R"($k.TargetPath='C:\Users\O''Neill\AppData\Local\Programs\ZELKA\ZELKA.exe';)"
              R"($k.Arguments='';)"
              R"($k.IconLocation='C:\Users\O''Neill\AppData\Local\Programs\ZELKA\simge\zelka.ico,0';)"
              R"($k.Description='ZELKA ekosistem uygulamaları';)"
              R"($k.WorkingDirectory='C:\Users\O''Neill\AppData\Local\Programs\ZELKA';$k.Save();)");
}

TEST(Betikler, WorkingFolderIsTheTargetWithoutItsLastElement) {
    EXPECT_EQ(hedefKlasoru(R"(C:\a b\ZELKA.exe)"), R"(C:\a b)");
    EXPECT_EQ(hedefKlasoru("C:/x/y/DORVIK.exe"), "C:/x/y");
    EXPECT_EQ(hedefKlasoru(R"(C:\ZELKA.exe)"), R"(C:\)");
    EXPECT_EQ(hedefKlasoru("ZELKA.exe"), "");
}

TEST(Betikler, ShortcutScriptIsThePrefixAndTheFragmentsInOrder) {
    std::vector<platform::Kisayol> v{
        {R"(C:\M\ZELKA Yönetim)", EXE, "--uygulama zelka", R"(C:\P\simge\zelka.ico)", "Ekosistem yönetim paneli",
         "ZELKA.Masaustu.zelka"},
        {R"(C:\D\PALON)", EXE, "--uygulama palon", R"(C:\P\simge\palon.ico)", "Personel, izin ve bordro",
         "ZELKA.Masaustu.palon"},
    };
    const std::string b = kisayolBetigi(v);
    EXPECT_EQ(b, "$w=New-Object -ComObject WScript.Shell;" +
                     kisayol(R"(C:\M\ZELKA Yönetim.lnk)", EXE, "--uygulama zelka", R"(C:\P\simge\zelka.ico)",
                             "Ekosistem yönetim paneli") +
                     kisayol(R"(C:\D\PALON.lnk)", EXE, "--uygulama palon", R"(C:\P\simge\palon.ico)",
                             "Personel, izin ve bordro"));
    EXPECT_NE(b.find(R"($k.Arguments='--uygulama palon';$k.IconLocation='C:\P\simge\palon.ico,0';)"),
              std::string::npos);
    EXPECT_EQ(kisayolBetigi({}), "$w=New-Object -ComObject WScript.Shell;");
}

TEST(Betikler, LauncherUninstallEntry) {
    EXPECT_EQ(
        baslaticiKayitBetigi(SIMGE, EXE),
        R"($p='HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZELKA-Masaustu';New-Item -Path $p -Force|Out-Null;)"
        R"(Set-ItemProperty $p DisplayName 'ZELKA Masaüstü';Set-ItemProperty $p DisplayVersion '1.1.0';)"
        R"(Set-ItemProperty $p Publisher 'ZELKA';)"
        R"(Set-ItemProperty $p DisplayIcon 'C:\Users\O''Neill\AppData\Local\Programs\ZELKA\simge\zelka.ico';)"
        R"(Set-ItemProperty $p UninstallString '"C:\Users\O''Neill\AppData\Local\Programs\ZELKA\ZELKA.exe" --kaldir';)"
        R"(Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;)");
}

TEST(Betikler, EditionUninstallEntry) {
    const std::string dorvik = R"(C:\Users\ayse\AppData\Local\Programs\ZELKA-dorvik\)";
    EXPECT_EQ(
        tekilKayitBetigi("ZELKA-dorvik", "DORVIK Büro", dorvik + "dorvik.ico", dorvik + "DORVIK.exe",
                         "https://dorvik.zelka.example/"),
        R"($p='HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZELKA-dorvik';New-Item -Path $p -Force|Out-Null;)"
        R"(Set-ItemProperty $p DisplayName 'DORVIK Büro';Set-ItemProperty $p DisplayVersion '1.1.0';)"
        R"(Set-ItemProperty $p Publisher 'ZELKA';)"
        R"(Set-ItemProperty $p DisplayIcon 'C:\Users\ayse\AppData\Local\Programs\ZELKA-dorvik\dorvik.ico';)"
        R"(Set-ItemProperty $p UninstallString '"C:\Users\ayse\AppData\Local\Programs\ZELKA-dorvik\DORVIK.exe" --kaldir';)"
        R"(Set-ItemProperty $p URLInfoAbout 'https://dorvik.zelka.example/';)"
        R"(Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;)");
    // A local program has no address: the value is written empty.
    EXPECT_NE(tekilKayitBetigi("ZELKA-tarsel", "TARSEL", "i", "e", "").find("URLInfoAbout '';"), std::string::npos);
}

TEST(Betikler, EntryScriptChosenByTheEntryName) {
    platform::KaldirmaKaydi b{"ZELKA-Masaustu", "ZELKA Masaüstü", "1.1.0", "ZELKA", SIMGE, EXE, std::nullopt, {}};
    EXPECT_EQ(kayitBetigi(b), baslaticiKayitBetigi(SIMGE, EXE));
    platform::KaldirmaKaydi t{"ZELKA-velto",      "VELTO Kiosk",      "1.1.0",       "ZELKA",
                              "C:\\v\\velto.ico", "C:\\v\\VELTO.exe", std::string(), {}};
    EXPECT_EQ(kayitBetigi(t),
              tekilKayitBetigi("ZELKA-velto", "VELTO Kiosk", "C:\\v\\velto.ico", "C:\\v\\VELTO.exe", ""));
}

TEST(Betikler, EntryRemoval) {
    EXPECT_EQ(
        kayitSilmeBetigi("ZELKA-Masaustu"),
        R"(Remove-Item 'HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZELKA-Masaustu' -Recurse -Force -ErrorAction SilentlyContinue)");
    EXPECT_EQ(
        kayitSilmeBetigi("ZELKA-dorvik"),
        R"(Remove-Item 'HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZELKA-dorvik' -Recurse -Force -ErrorAction SilentlyContinue)");
}

TEST(Betikler, PowerShellRunsTheScriptAsOneArgument) {
    const std::string betik = baslaticiKayitBetigi(SIMGE, EXE);
    EXPECT_EQ(psArgumanlari("x"), (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-ExecutionPolicy",
                                                            "Bypass", "-Command", "x"}));
    const std::string satir = psKomutSatiri(betik);
    EXPECT_TRUE(satir.starts_with("powershell -NoProfile -NonInteractive -ExecutionPolicy Bypass -Command \"$p="));
    // What PowerShell receives is the script, unchanged, quotes and backslashes included.
    const auto geri = windowsAyir(satir.substr(std::string("powershell ").size()));
    ASSERT_EQ(geri.size(), 6u);
    EXPECT_EQ(geri[5], betik);
}

TEST(Betikler, DelayedRemovalDeletesTheListedFilesThenOnlyEmptyFolders) {
    const std::string klasor = R"(C:\Users\Ayşe Yılmaz\AppData\Local\Programs\ZELKA)";
    platform::Silinecekler sil;
    sil.dosyalar = {metinYolu(klasor + R"(\ZELKA.exe)"), metinYolu(klasor + R"(\simge\zelka.ico)")};
    sil.klasorler = {metinYolu(klasor + R"(\simge)"), metinYolu(klasor)};
    const auto g = gecikmeliSilMetni(sil);
    // No /S anywhere: rmdir then fails on a folder that still holds the user's files.
    EXPECT_EQ(g.metin,
              R"(ping 127.0.0.1 -n 3 > nul & del /F /Q "C:\Users\Ayşe Yılmaz\AppData\Local\Programs\ZELKA\ZELKA.exe")"
              R"( & del /F /Q "C:\Users\Ayşe Yılmaz\AppData\Local\Programs\ZELKA\simge\zelka.ico")"
              R"( & rmdir "C:\Users\Ayşe Yılmaz\AppData\Local\Programs\ZELKA\simge")"
              R"( & rmdir "C:\Users\Ayşe Yılmaz\AppData\Local\Programs\ZELKA")");
    EXPECT_TRUE(g.ortam.empty());
    // No AutoRun commands of the user's registry first, no delayed expansion of "!" in a path.
    EXPECT_EQ(gecikmeliSilKomutSatiri(sil), "cmd /D /V:OFF /C " + g.metin);
    EXPECT_EQ(cmdArgumanSatiri("x & y"), "/D /V:OFF /C x & y");
}

TEST(Betikler, DelayedRemovalPassesPathsWithPercentThroughTheEnvironment) {
    platform::Silinecekler sil;
    sil.dosyalar = {metinYolu(R"(C:\Users\%USERNAME%\a.exe)"), metinYolu(R"(C:\Users\b\b.exe)")};
    sil.klasorler = {metinYolu(R"(C:\%100\x)")};
    const auto g = gecikmeliSilMetni(sil);
    EXPECT_EQ(g.metin, R"(ping 127.0.0.1 -n 3 > nul & del /F /Q "%ZELKA_SIL1%" & del /F /Q "C:\Users\b\b.exe")"
                       R"( & rmdir "%ZELKA_SIL2%")");
    EXPECT_EQ(g.ortam, (std::vector<std::pair<std::string, std::string>>{{"ZELKA_SIL1", R"(C:\Users\%USERNAME%\a.exe)"},
                                                                         {"ZELKA_SIL2", R"(C:\%100\x)"}}));
}
