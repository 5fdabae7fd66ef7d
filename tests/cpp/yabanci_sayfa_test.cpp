// A foreign page in an application window: the caption names its host under the window's
// name and the bar is asked for, whatever title the page or a late message of the own page
// would give; coming back to an own page gives the caption back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kayit_webview.hpp"
#include "sahte_ortam.hpp"
#include "temel/katalog.hpp"
#include "windows/pencere_kurallari.hpp"

using namespace zelka;

class YabanciSayfaTest : public SahteTest {};

TEST_F(YabanciSayfaTest, TheCaptionAndTheBarFollowTheTopLevelDocument) {
    using V = std::vector<std::string>;
    KayitWebView w;
    w.kurallariKoy(pencereKurallari("orben", uygulamaAdresi("orben"), "ORBEN"));
    w.ustBelgeGeldi(uygulamaAdresi("orben"));
    w.sayfaBasligiKoy("Faturalar — ORBEN");
    EXPECT_EQ(w.basliklar, V{"Faturalar — ORBEN"});
    EXPECT_TRUE(w.cubuklar.empty()) << "an own page needs no bar";

    // A plain link to a foreign site that draws "ORBEN — Oturumunuzun süresi doldu".
    w.ustBelgeGeldi("http://yabanci.test:8080/giris");
    EXPECT_EQ(w.yabanciSayfa(), std::optional<std::string>("yabanci.test"));
    w.sayfaBasligiKoy("ORBEN — Oturumunuzun süresi doldu");  // too late or not the window's own: dropped
    EXPECT_EQ(w.basliklar, (V{"Faturalar — ORBEN", "yabanci.test — ORBEN"}));
    ASSERT_EQ(w.cubuklar.size(), 1u);
    EXPECT_EQ(w.cubuklar[0], std::optional<std::string>("yabanci.test"));

    // Another foreign host replaces the first; the same one again changes nothing.
    w.ustBelgeGeldi("https://baska.example/");
    w.ustBelgeGeldi("https://baska.example/ikinci");
    EXPECT_EQ(w.basliklar.back(), "baska.example — ORBEN");
    EXPECT_EQ(w.cubuklar.size(), 2u);

    // Back on an own page: the window's name until the page sends its title.
    w.ustBelgeGeldi(uygulamaAdresi("orben") + "faturalar");
    EXPECT_EQ(w.basliklar.back(), "ORBEN");
    EXPECT_EQ(w.cubuklar.back(), std::nullopt);
    EXPECT_FALSE(w.yabanciSayfa());
    w.sayfaBasligiKoy("Faturalar — ORBEN");
    EXPECT_EQ(w.basliklar.back(), "Faturalar — ORBEN");
}

TEST_F(YabanciSayfaTest, AnEngineThatNamesOnlyTheSenderStillGetsTheCaption) {
    // The only word of a foreign top-level document such an engine hears is the refused
    // message of the window's own script in it.
    KayitWebView w;
    w.kurallariKoy(pencereKurallari("orben", uygulamaAdresi("orben"), "ORBEN"));
    testing::internal::CaptureStderr();
    w.kaynaktanAl(R"({"id":1,"method":"zkBaslik","params":["ORBEN"]})", "http://yabanci.test/");
    (void)testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.basliklar, std::vector<std::string>{"yabanci.test — ORBEN"});
}

TEST_F(YabanciSayfaTest, AnEmbeddedPagesWindowNeverCountsItsPageForeign) {
    KayitWebView w;
    w.kurallariKoy(pencereKurallari("tarsel", "", "TARSEL"));
    w.ustBelgeGeldi("zelka://tarsel/");
    w.ustBelgeGeldi("about:blank");
    EXPECT_TRUE(w.basliklar.empty());
    EXPECT_TRUE(w.cubuklar.empty());
}
