// What a removal may delete in a program folder, on real folders with links in odd places.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dosya_yardim.hpp"
#include "install/kaldirma.hpp"

using namespace zelka;
namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary root, with a local folder in it and the program folder's path
// below that. SetUp only computes those two paths; the tests create what they need.
class KaldirmaPlaniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string of its
        // own.
        std::string sablon = (fs::temp_directory_path() / "zk-kaldirma-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sablon.data()), nullptr);
        // The temporary folder may itself be reached through a link. Plans give resolved paths, so
        // the expected ones must start from a resolved root.
        kok = fs::canonical(sablon);
        yerel = kok / "yerel";
        klasor = yerel / "Programs" / "ZELKA";
    }
    void TearDown() override {
        // The error_code form does not throw on a file system error, so a failed clean-up cannot
        // fail the test.
        std::error_code ec;
        fs::remove_all(kok, ec);
    }
    // A whole installation: the program and two icons.
    void kur(const fs::path& k) {
        dosya_yardim::koy(k / "ZELKA", "program");
        dosya_yardim::koy(k / "simge" / "a.ico", "a");
        dosya_yardim::koy(k / "simge" / "b.ico", "b");
    }
    // The lists are what an installation may own, relative to the program folder. ZELKA.yeni is
    // never created in these tests, so a plan that listed names without looking at the disk would
    // fail.
    Sonuc<KaldirmaPlani> planla() const {
        return kaldirmaPlani(yerel, klasor, {"ZELKA", "ZELKA.yeni", "simge/a.ico", "simge/b.ico"}, {"simge"});
    }

    fs::path kok, yerel, klasor;
};

using Kalan = KaldirmaPlani::Kalan;

}  // namespace

TEST_F(KaldirmaPlaniTest, OnlyTheInstallationsFilesThenItsFoldersWhenEmpty) {
    struct Durum {
        const char* ad;
        std::function<void()> hazirla;
        // Order matters, as the vectors are compared element by element.
        std::vector<fs::path> dosyalar;  // relative to the real folder
        std::vector<fs::path> klasorler;
        Kalan kalan;
    };
    const std::vector<fs::path> hepsi{"ZELKA", "simge/a.ico", "simge/b.ico"};
    // The lambdas run later, in the loop, after the root has been emptied. An empty folder name
    // stands for the program folder itself, and it comes after "simge" because a parent can only
    // become empty once its child is gone.
    const std::vector<Durum> durumlar = {
        {"a whole installation", [&] { kur(klasor); }, hepsi, {"simge", ""}, Kalan::Yok},
        {"a user's file beside the program",
         [&] {
             // The folders are still listed although notlar.txt will stay. Whoever carries out the
             // plan must therefore delete a folder only if it is empty, never with its contents.
             kur(klasor);
             dosya_yardim::koy(klasor / "notlar.txt", "x");
         },
         hepsi,
         {"simge", ""},
         Kalan::BaskaDosyalar},
        {"a user's folder inside",
         [&] {
             kur(klasor);
             fs::create_directories(klasor / "yedek");
         },
         hepsi,
         {"simge", ""},
         Kalan::BaskaDosyalar},
        {"a user's file among the icons",
         [&] {
             kur(klasor);
             dosya_yardim::koy(klasor / "simge" / "c.png", "x");
         },
         hepsi,
         {"simge", ""},
         Kalan::BaskaDosyalar},
        {"a folder where the program goes",
         [&] {
             // A folder bearing the program's name is not the installed file, so it is left out of
             // the files and reported as something that stays.
             kur(klasor);
             fs::remove(klasor / "ZELKA");
             fs::create_directories(klasor / "ZELKA");
         },
         {"simge/a.ico", "simge/b.ico"},
         {"simge", ""},
         Kalan::BaskaDosyalar},
        {"icons in a linked folder",
         [&] {
             // The linked folder holds an a.ico too, and deleting simge/a.ico would reach through
             // the link into the user's pictures. Neither the icons nor "simge" may be listed.
             kur(klasor);
             fs::remove_all(klasor / "simge");
             dosya_yardim::koy(kok / "resimler" / "a.ico", "a");
             fs::create_directory_symlink(kok / "resimler", klasor / "simge");
         },
         {"ZELKA"},
         {""},
         Kalan::BaskaDosyalar},
        {"the program a link",
         [&] {
             // Here the link is the last part of the path, so removing it leaves its target alone.
             // The plan must name the link, not kok/gercek.
             kur(klasor);
             fs::remove(klasor / "ZELKA");
             dosya_yardim::koy(kok / "gercek", "program");
             fs::create_symlink(kok / "gercek", klasor / "ZELKA");
         },
         hepsi,
         {"simge", ""},
         Kalan::Yok},
        {"nothing installed", [&] { fs::create_directories(yerel); }, {}, {}, Kalan::Yok},
        {"an empty folder", [&] { fs::create_directories(klasor); }, {}, {""}, Kalan::Yok},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // The cases share one root, so each starts from an empty one.
        fs::remove_all(kok);
        fs::create_directories(kok);
        c.hazirla();
        const auto p = planla();
        ASSERT_TRUE(p) << p.error().metin;
        std::vector<fs::path> dosyalar, klasorler;
        for (const auto& f : c.dosyalar) dosyalar.push_back(klasor / f);
        // Joining an empty path would add a trailing separator, and "a/b/" does not equal "a/b" as
        // a path.
        for (const auto& k : c.klasorler) klasorler.push_back(k.empty() ? klasor : klasor / k);
        EXPECT_EQ(p->sil.dosyalar, dosyalar);
        EXPECT_EQ(p->sil.klasorler, klasorler);
        EXPECT_EQ(p->kalan, c.kalan);
        EXPECT_EQ(p->klasor, klasor);
    }
}

TEST_F(KaldirmaPlaniTest, LinksLeadingOutOfTheLocalFolderAreNotFollowed) {
    struct Durum {
        const char* ad;
        fs::path bag;     // the link made
        fs::path hedef;   // where it leads
        fs::path kurulu;  // an installation's files there, which must stay
    };
    // The root case has no installation to write, hence the empty last field that skips kur.
    const std::vector<Durum> durumlar = {
        {"Programs elsewhere", yerel / "Programs", kok / "baska", kok / "baska" / "ZELKA"},
        {"the program folder elsewhere", yerel / "Programs" / "ZELKA", kok / "baska" / "ZELKA",
         kok / "baska" / "ZELKA"},
        {"the program folder the local folder itself", yerel / "Programs" / "ZELKA", yerel, yerel},
        {"the program folder the root", yerel / "Programs" / "ZELKA", "/", {}},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        fs::remove_all(kok);
        // The link's parent and its target must exist before the link is made, while the link's
        // own name must still be free.
        fs::create_directories(c.bag.parent_path());
        fs::create_directories(c.hedef);
        if (!c.kurulu.empty()) kur(c.kurulu);
        fs::create_directory_symlink(c.hedef, c.bag);
        const auto p = planla();
        ASSERT_TRUE(p) << p.error().metin;
        // An installation's files do lie behind the link, yet the plan stays empty, because the
        // place they lie in is not a folder below the local one.
        EXPECT_TRUE(p->sil.dosyalar.empty());
        EXPECT_TRUE(p->sil.klasorler.empty());
        EXPECT_EQ(p->kalan, Kalan::Baglanti);
        // The note names the path as the user knows it, not where the link leads.
        EXPECT_NE(kalanNotu(*p).find(klasor.string()), std::string::npos);
    }
}

// The counterpart of the test above: a link is acceptable as long as its target stays inside the
// local folder.
TEST_F(KaldirmaPlaniTest, ALinkInsideTheLocalFolderLeadsToTheRealFolder) {
    kur(yerel / "Programlar" / "ZELKA");
    fs::create_directory_symlink(yerel / "Programlar", yerel / "Programs");
    const auto p = planla();
    ASSERT_TRUE(p);
    const fs::path gercek = yerel / "Programlar" / "ZELKA";
    // The plan gives resolved paths, so carrying it out does not pass through the link again.
    EXPECT_EQ(p->sil.dosyalar,
              (std::vector<fs::path>{gercek / "ZELKA", gercek / "simge" / "a.ico", gercek / "simge" / "b.ico"}));
    EXPECT_EQ(p->sil.klasorler, (std::vector<fs::path>{gercek / "simge", gercek}));
    EXPECT_EQ(p->kalan, Kalan::Yok);
    EXPECT_EQ(kalanNotu(*p), "");
}

TEST_F(KaldirmaPlaniTest, ARelativeLocalFolderIsRefused) {
    // An empty path counts as relative too: joined with "Programs" it would name a folder under
    // the current one.
    for (const fs::path y : {fs::path(), fs::path("."), fs::path("AppData/Local")}) {
        const auto p = kaldirmaPlani(y, y / "Programs" / "ZELKA", {"ZELKA"}, {});
        ASSERT_FALSE(p) << y;
        EXPECT_EQ(p.error().metin, "kullanıcı klasörünüz belirlenemedi");
    }
}
