// The launcher window: the page built from its template, and the three bindings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kurulum_ortam.hpp"
#include "platform/klasorler.hpp"
#include "temel/gomulu.hpp"
#include "temel/katalog.hpp"
#include "temel/yer_tutucu.hpp"
#include "windows/baslatici.hpp"
#include "windows/baslatici_sayfa.hpp"

using namespace zelka;
namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

std::optional<std::string_view> gomuluOku(std::string_view ad) { return gomulu::dosya(ad); }

// The text between "let <name> = " and the ";" that ends its line in the page.
std::string degisken(const std::string& sayfa, const std::string& ad) {
    const std::string bas = "let " + ad + " = ";
    const size_t i = sayfa.find(bas);
    if (i == std::string::npos) return "";
    const size_t j = sayfa.find(";\n", i);
    return sayfa.substr(i + bas.size(), j - i - bas.size());
}

}  // namespace

TEST(BaslaticiSayfa, CatalogueJsonIsCompactOrderedAndUtf8) {
    const std::string s = katalogJson(uygulamalar());
    EXPECT_TRUE(
        s.starts_with(R"([{"anahtar":"orben","ad":"ORBEN","aciklama":"Ön muhasebe, stok, e-Fatura ve kasa","adres":")" +
                      uygulamaAdresi("orben") + R"(","grup":"İşletme"},{"anahtar":"telvo",)"))
        << s;
    const auto j = ordered_json::parse(s);
    ASSERT_EQ(j.size(), 11u);
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = uygulamalar()[i];
        std::vector<std::string> anahtarlar;
        for (auto it = j[i].begin(); it != j[i].end(); ++it) anahtarlar.push_back(it.key());
        EXPECT_EQ(anahtarlar, (std::vector<std::string>{"anahtar", "ad", "aciklama", "adres", "grup"}));
        EXPECT_EQ(j[i]["anahtar"], e.Anahtar);
        EXPECT_EQ(j[i]["ad"], e.Ad);
        EXPECT_EQ(j[i]["aciklama"], e.Aciklama);
        EXPECT_EQ(j[i]["adres"], e.Adres);
        EXPECT_EQ(j[i]["grup"], e.Grup);
    }
}

TEST(BaslaticiSayfa, CatalogueJsonIsSafeInsideAScriptElement) {
    const std::vector<uygulama> k{
        {"a", "</script><script>alert(1)</script>", "A & B\u2028C\u2029D", "x?a=1&b=2", "\"G\"\\"}};
    const std::string s = katalogJson(k);
    EXPECT_EQ(s.find_first_of("<>&"), std::string::npos) << s;
    EXPECT_EQ(s.find("\u2028"), std::string::npos);
    EXPECT_EQ(s.find("\u2029"), std::string::npos);
    EXPECT_NE(s.find(R"(\u003c/script\u003e)"), std::string::npos);
    EXPECT_NE(s.find(R"(A \u0026 B\u2028C\u2029D)"), std::string::npos);
    const auto j = json::parse(s);
    EXPECT_EQ(j[0]["ad"], k[0].Ad);
    EXPECT_EQ(j[0]["aciklama"], k[0].Aciklama);
    EXPECT_EQ(j[0]["adres"], k[0].Adres);
    EXPECT_EQ(j[0]["grup"], k[0].Grup);
}

TEST(BaslaticiSayfa, Base64WithPadding) {
    struct {
        std::string girdi, beklenen;
    } durumlar[] = {{"", ""},
                    {"f", "Zg=="},
                    {"fo", "Zm8="},
                    {"foo", "Zm9v"},
                    {"foob", "Zm9vYg=="},
                    {"fooba", "Zm9vYmE="},
                    {"foobar", "Zm9vYmFy"},
                    {std::string("\xff\xfe\x00", 3), "//4A"},
                    {"\x89PNG", "iVBORw=="}};
    for (const auto& c : durumlar) EXPECT_EQ(base64(c.girdi), c.beklenen) << c.girdi;
}

TEST(BaslaticiSayfa, IconMap) {
    const std::vector<uygulama> k{{"a", "A", "", "", ""}, {"b-c", "B", "", "", ""}, {"d", "D", "", "", ""}};
    const auto oku = [](std::string_view ad) -> std::optional<std::string_view> {
        if (ad == "simge/a.png") return "abc";
        if (ad == "simge/d.png") return "";
        return std::nullopt;
    };
    EXPECT_EQ(simgeHaritasi(k, oku),
              R"({"a":"data:image/png;base64,YWJj","b-c":"data:image/png;base64,","d":"data:image/png;base64,"})");
    EXPECT_EQ(simgeHaritasi({}, oku), "{}");

    // The real icon set: a PNG for every web application, in catalogue order.
    const auto j = ordered_json::parse(simgeHaritasi(uygulamalar(), gomuluOku));
    ASSERT_EQ(j.size(), 11u);
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        EXPECT_EQ(it.key(), uygulamalar()[i].Anahtar);
        EXPECT_TRUE(it.value().get<std::string>().starts_with("data:image/png;base64,iVBORw0KGgo")) << it.key();
    }
}

TEST(BaslaticiSayfa, PlaceholdersInOnePass) {
    const std::vector<std::pair<std::string_view, std::string>> d{{"{{A}}", "1{{B}}"}, {"{{B}}", "2"}};
    struct {
        std::string sablon, beklenen;
    } durumlar[] = {
        {"x{{A}}y{{B}}z{{A}}", "x1{{B}}y2z1{{B}}"},  // every occurrence; replacements are not searched again
        {"{{{A}}}", "{1{{B}}}"},
        {"{{C}} {{ {{", "{{C}} {{ {{"},
        {"{{A", "{{A"},
        {"", ""},
    };
    for (const auto& c : durumlar) EXPECT_EQ(yerTutuculariDoldur(c.sablon, d), c.beklenen) << c.sablon;
}

TEST(BaslaticiSayfa, ThePageCarriesTheCatalogueAndThePictures) {
    const std::string sablon(gomulu::dosya("baslatici.html").value_or(""));
    ASSERT_NE(sablon.find("{{UYGULAMALAR}}"), std::string::npos);
    const std::string sayfa = baslaticiSayfasi(sablon, gomuluOku);
    for (const char* y : {"{{UYGULAMALAR}}", "{{SIMGELER}}", "{{SURUM}}"})
        EXPECT_EQ(sayfa.find(y), std::string::npos) << y;
    EXPECT_EQ(json::parse(degisken(sayfa, "U")).size(), 11u);
    EXPECT_EQ(json::parse(degisken(sayfa, "S")).size(), 11u);
    EXPECT_EQ(baslaticiSayfasi("{{SURUM}}", gomuluOku), "1.1.0");
}

class BaslaticiTest : public KurulumTest {
protected:
    fs::path kuruluExe() const { return kurulum() / "ZELKA.exe"; }
};

TEST_F(BaslaticiTest, OpeningAnApplication) {
    const fs::path indirilen = *d().exe;
    struct {
        const char* anahtar;
        bool acilir;
    } durumlar[] = {{"orben", true},  {"zelka", true}, {"ORBEN", false},  {"Orben", false},         {"tarsel", false},
                    {"velto", false}, {"", false},     {"orben ", false}, {"orben;rm -rf ~", false}};
    for (const auto& c : durumlar) {
        d().baslatilanlar.clear();
        uygulamaAc(c.anahtar, indirilen);
        if (!c.acilir) {
            EXPECT_TRUE(d().baslatilanlar.empty()) << c.anahtar;
            continue;
        }
        ASSERT_EQ(d().baslatilanlar.size(), 1u) << c.anahtar;
        EXPECT_EQ(d().baslatilanlar[0].program, indirilen);
        EXPECT_EQ(d().baslatilanlar[0].argumanlar, (std::vector<std::string>{"--uygulama", c.anahtar}));
    }
}

TEST_F(BaslaticiTest, TheInstalledCopyOpensApplicationsWhenThereIsOne) {
    koy(kuruluExe(), "MZ");
    uygulamaAc("palon", *d().exe);
    ASSERT_EQ(d().baslatilanlar.size(), 1u);
    EXPECT_EQ(d().baslatilanlar[0].program, kuruluExe());

    // Running from the install folder counts even when the file is missing under that name.
    fs::remove(kuruluExe());
    d().baslatilanlar.clear();
    d().exe = kurulum() / "ZELKA.exe";
    uygulamaAc("palon", "/elsewhere/ZELKA");
    ASSERT_EQ(d().baslatilanlar.size(), 1u);
    EXPECT_EQ(d().baslatilanlar[0].program, kuruluExe());
}

TEST_F(BaslaticiTest, NothingToStartOrAFailedStartIsQuiet) {
    d().exe.reset();
    uygulamaAc("orben", fs::path());
    EXPECT_TRUE(d().baslatilanlar.empty());
    d().baslatmaHatasi = "bulunamadı";
    uygulamaAc("orben", "/x/ZELKA");
    EXPECT_TRUE(d().baslatilanlar.empty());
}

TEST_F(BaslaticiTest, StateAndInstallAnswers) {
    EXPECT_EQ(kurulumDurumu(), (json{{"kurulu", false}, {"surum", "1.1.0"}, {"klasor", kurulum().string()}}));
    EXPECT_EQ(kurCevabi({"orben"}), (json{{"ok", true}, {"mesaj", "Kuruldu: " + kuruluExe().string()}}));
    EXPECT_EQ(kurulumDurumu()["kurulu"], true);
    d().kisayolHatasi = "exit status 1";
    EXPECT_EQ(kurCevabi({}), (json{{"ok", false}, {"mesaj", "kısayollar oluşturulamadı: exit status 1"}}));
}

TEST_F(BaslaticiTest, InstalledOnlyAsAWhole) {
    // A failed first installation leaves nothing that looks installed.
    d().kisayolHatasi = "exit status 1";
    EXPECT_EQ(kurCevabi({})["ok"], false);
    EXPECT_EQ(kurulumDurumu()["kurulu"], false);
    d().kisayolHatasi.reset();
    d().kayitHatasi = "exit status 5";
    EXPECT_EQ(kurCevabi({}), (json{{"ok", false}, {"mesaj", "kaldırma kaydı yazılamadı: exit status 5"}}));
    EXPECT_EQ(kurulumDurumu()["kurulu"], false);
    // The program without its uninstall entry (a broken installation of an earlier version),
    // also when the launcher runs from there: not installed, so the user can make it whole.
    koy(kuruluExe(), "MZ");
    EXPECT_EQ(kurulumDurumu()["kurulu"], false);
    d().exe = kuruluExe();
    EXPECT_EQ(kurulumDurumu()["kurulu"], false);
    d().kayitHatasi.reset();
    EXPECT_EQ(kurCevabi({})["ok"], true);
    EXPECT_EQ(kurulumDurumu()["kurulu"], true);
}

TEST_F(BaslaticiTest, TheWindowAndItsBindingsThroughTheBridge) {
    std::vector<std::string> cevaplar;
    d().calisirken = [&](sahte::SahteWebView& w) {
        for (const char* istek :
             {R"({"id":1,"method":"zkDurum","params":[]})", R"({"id":2,"method":"zkUygulamaAc","params":["lms"]})",
              R"({"id":3,"method":"zkKur","params":[["lms"]]})", R"({"id":4,"method":"zkDurum","params":[]})"}) {
            w.evaller.clear();
            w.mesajAl(istek);
            w.arkaPlaniBekle();  // zkKur answers from a thread of its own
            w.dondur();
            cevaplar.push_back(w.evaller.empty() ? "" : w.evaller[0]);
        }
    };
    baslatici();

    ASSERT_EQ(d().webviewlar.size(), 0u);  // closed again
    ASSERT_EQ(cevaplar.size(), 4u);
    EXPECT_NE(cevaplar[0].find(R"("kurulu":false)"), std::string::npos) << cevaplar[0];
    EXPECT_EQ(cevaplar[1], "window._rpc[2].resolve(null); window._rpc[2] = undefined");
    EXPECT_NE(cevaplar[2].find(R"("ok":true)"), std::string::npos) << cevaplar[2];
    EXPECT_NE(cevaplar[3].find(R"("kurulu":true)"), std::string::npos) << cevaplar[3];
    ASSERT_EQ(d().baslatilanlar.size(), 1u);
    EXPECT_EQ(d().baslatilanlar[0].program, *d().exe);  // before the installation: the running program
    EXPECT_EQ(d().baslatilanlar[0].argumanlar, (std::vector<std::string>{"--uygulama", "lms"}));
}

TEST_F(BaslaticiTest, TheWindowGetsTheFilledPage) {
    std::string baslik, html;
    unsigned w = 0, h = 0;
    bool buyuk = true;
    d().calisirken = [&](sahte::SahteWebView& v) {
        baslik = v.secenek.Window.Title;
        w = v.secenek.Window.Width;
        h = v.secenek.Window.Height;
        buyuk = v.secenek.Window.Maximized;
        ASSERT_EQ(v.htmller.size(), 1u);
        html = v.htmller[0];
    };
    baslatici();
    EXPECT_EQ(baslik, "ZELKA Masaüstü");
    EXPECT_EQ(w, 1080u);
    EXPECT_EQ(h, 720u);
    EXPECT_FALSE(buyuk);
    EXPECT_EQ(html, baslaticiSayfasi(gomulu::dosya("baslatici.html").value_or(""), gomuluOku));
}

TEST(AcmaAraligi, OneOpeningPerApplicationInASecond) {
    using namespace std::chrono;
    const auto t0 = AcmaAraligi::Saat::time_point{} + hours(1);
    AcmaAraligi a(seconds(1));
    struct {
        const char* anahtar;
        int ms;
        bool izin;
    } adimlar[] = {{"orben", 0, true},     {"orben", 180, false},  // a double click
                   {"telvo", 200, true},   {"orben", 999, false}, {"orben", 1000, true},
                   {"orben", 1500, false}, {"telvo", 1300, true}, {"orben", 2000, true}};
    for (const auto& s : adimlar)
        EXPECT_EQ(a.izin(s.anahtar, t0 + milliseconds(s.ms)), s.izin) << s.anahtar << " at " << s.ms << " ms";
}

TEST_F(BaslaticiTest, ADoubleClickOnACardStartsOneProcess) {
    d().calisirken = [&](sahte::SahteWebView& w) {
        for (const char* istek : {R"({"id":1,"method":"zkUygulamaAc","params":["orben"]})",
                                  R"({"id":2,"method":"zkUygulamaAc","params":["orben"]})",
                                  R"({"id":3,"method":"zkUygulamaAc","params":["marun"]})"})
            w.mesajAl(istek);
        w.dondur();
    };
    baslatici();
    ASSERT_EQ(d().baslatilanlar.size(), 2u);
    EXPECT_EQ(d().baslatilanlar[0].argumanlar, (std::vector<std::string>{"--uygulama", "orben"}));
    EXPECT_EQ(d().baslatilanlar[1].argumanlar, (std::vector<std::string>{"--uygulama", "marun"}));
}
