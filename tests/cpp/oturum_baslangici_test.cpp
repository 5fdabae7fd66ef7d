// The kiosk's start at login: the entry it makes, turning it on and off from its page,
// and its removal with the program.
#include <gtest/gtest.h>

#include "install/kurulum.hpp"
#include "kurulum_ortam.hpp"
#include "local/oturum_baslangici.hpp"
#include "local/yerel_pencere.hpp"
#include "platform/fake/sahte.hpp"
#include "platform/klasorler.hpp"
#include "shell/kopru.hpp"
#include "temel/katalog.hpp"
#include "temel/yol.hpp"

using namespace zelka;
namespace fs = std::filesystem;

// Runs the login start against a fake platform and a fake web view, so entries, errors and
// messages can be read and set directly. Each test begins with the program running from Downloads,
// outside the install folder klasor(), which keeps the running copy and the installed one apart.
// cagir sends a page call and returns the last script evaluated in answer; cozum builds the script
// expected for the same id, so an answer to another call does not match.
class OturumTest : public KurulumTest {
protected:
    void SetUp() override {
        KurulumTest::SetUp();
        d().exe = profil / "Downloads" / "VELTO.exe";
        koy(*d().exe, "MZ velto");
    }
    // The catalogue has to hold "velto", since the result of bul is dereferenced at once.
    const uygulama& velto() const { return *bul(yerelProgramlar(), "velto"); }
    fs::path klasor() const { return yerel() / "Programs" / "ZELKA-velto"; }

    static std::string cagir(sahte::SahteWebView& w, int id, const std::string& ad, const kopru::json& p) {
        // Old scripts are cleared first, so the last one can only answer this call. With no answer
        // the result is an empty string, which fails the comparison instead of reading from an
        // empty list.
        w.evaller.clear();
        w.mesajAl(kopru::json{{"id", id}, {"method", ad}, {"params", p}}.dump());
        w.dondur();
        return w.evaller.empty() ? "" : w.evaller.back();
    }
    static std::string cozum(int id, const kopru::json& j) { return kopru::basariBetigi(id, kopru::kodla(j)); }
};

TEST_F(OturumTest, TheEntryStartsTheInstalledCopyWhenThereIsOne) {
    // Not installed: the copy the user runs, wherever it is, and no icon to name.
    auto g = oturumGirdisi(velto());
    EXPECT_EQ(g.ad, "VELTO Kiosk");
    EXPECT_EQ(g.program, *d().exe);
    EXPECT_TRUE(g.simge.empty());
    EXPECT_EQ(g.kimlik, "ZELKA.velto");
    EXPECT_EQ(g.aciklama, velto().Aciklama);

    koy(klasor() / "VELTO.exe", "MZ kurulu");
    koy(klasor() / "velto.ico", "ico");
    // The entry is asked for again because it depends on the files present at the time of the
    // call. The running copy is still the one in Downloads, yet the installed one is now named.
    g = oturumGirdisi(velto());
    EXPECT_EQ(g.program, klasor() / "VELTO.exe");
    EXPECT_EQ(g.simge, klasor() / "velto.ico");
}

TEST_F(OturumTest, OnAndOffFromThePage) {
    sahte::SahteWebView w(ViewOptions{});
    oturumBaglamalari(w, velto());
    EXPECT_EQ(cagir(w, 1, "zkOturumBaslangici", kopru::json::array()), cozum(1, false));
    // Setting answers with the resulting state and an error text, empty on success; asking answers
    // with a bare true or false.
    EXPECT_EQ(cagir(w, 2, "zkOturumBaslangiciAyarla", {true}), cozum(2, {{"acik", true}, {"hata", ""}}));
    ASSERT_TRUE(d().oturumGirdileri.contains("VELTO Kiosk"));
    EXPECT_EQ(d().oturumGirdileri["VELTO Kiosk"].program, *d().exe);
    EXPECT_EQ(cagir(w, 3, "zkOturumBaslangici", kopru::json::array()), cozum(3, true));
    // Turned on twice is still one entry.
    EXPECT_EQ(cagir(w, 4, "zkOturumBaslangiciAyarla", {true}), cozum(4, {{"acik", true}, {"hata", ""}}));
    EXPECT_EQ(d().oturumGirdileri.size(), 1u);
    EXPECT_EQ(cagir(w, 5, "zkOturumBaslangiciAyarla", {false}), cozum(5, {{"acik", false}, {"hata", ""}}));
    EXPECT_TRUE(d().oturumGirdileri.empty());
    // Turning off what is already off succeeds, so the page may repeat the call.
    EXPECT_EQ(cagir(w, 6, "zkOturumBaslangiciAyarla", {false}), cozum(6, {{"acik", false}, {"hata", ""}}));

    // A failure says why and reports the state as it really is.
    d().oturumHatasi = "erişim engellendi";
    EXPECT_EQ(cagir(w, 7, "zkOturumBaslangiciAyarla", {true}),
              cozum(7, {{"acik", false}, {"hata", "erişim engellendi"}}));
    d().oturumHatasi.reset();
    // The error is lifted so that an entry can exist, then set again. The entry is made without
    // the page, so the true reported below cannot come from the page's earlier calls; nor is it
    // the requested value, which was false.
    ASSERT_TRUE(oturumdaBaslat(velto(), true));
    d().oturumHatasi = "erişim engellendi";
    EXPECT_EQ(cagir(w, 8, "zkOturumBaslangiciAyarla", {false}),
              cozum(8, {{"acik", true}, {"hata", "erişim engellendi"}}));
}

TEST_F(OturumTest, WithoutItsOwnPathNothingIsWritten) {
    d().exe.reset();
    auto r = oturumdaBaslat(velto(), true);
    // Nothing is installed here either, so there is no program an entry could start.
    ASSERT_FALSE(r);
    EXPECT_TRUE(d().oturumGirdileri.empty());
}

TEST_F(OturumTest, RemovalTakesTheEntryAndSaysTheDataStaysHere) {
    ASSERT_TRUE(tekilKur(velto()));
    ASSERT_TRUE(oturumdaBaslat(velto(), true));
    // Another program's entry shows that removal takes only its own.
    d().oturumGirdileri["Başka program"] = {"Başka program", "C:/x.exe", {}, "", ""};
    // Cleared after installing, so the single message counted below is the removal's.
    d().mesajlar.clear();
    tekilKaldir(velto());
    EXPECT_FALSE(d().oturumGirdileri.contains("VELTO Kiosk"));
    EXPECT_TRUE(d().oturumGirdileri.contains("Başka program"));
    ASSERT_EQ(d().mesajlar.size(), 1u);
    EXPECT_EQ(d().mesajlar[0].second, "VELTO Kiosk bu bilgisayardan kaldırıldı. Verileriniz bu bilgisayarda, " +
                                          yolMetni(veriKlasoru()) +
                                          " klasöründe kalır; yeniden kurduğunuzda kaldığınız yerden devam edersiniz.");
    // "sunucu" is Turkish for server: a local program's message must not speak of one, as its data
    // stays on this computer.
    EXPECT_EQ(tekilKaldirmaMesaji(*bul(yerelProgramlar(), "tarsel")).find("sunucu"), std::string::npos);
}
