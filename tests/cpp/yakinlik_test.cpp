// The zoom levels the program keeps for a window's own origins: written at once, read back
// into the injected script when the window opens, and never for a page of another origin.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "pencere_ortam.hpp"
#include "shell/koken.hpp"
#include "temel/gomulu.hpp"
#include "temel/katalog.hpp"
#include "windows/pencere.hpp"
#include "windows/pencere_kurallari.hpp"
#include "windows/yakinlik.hpp"

using namespace zelka;
using nlohmann::json;

class YakinlikTest : public PencereTest {
protected:
    std::filesystem::path dosya() const { return veri() / "yakinlik.json"; }
    const SayfaKurallari orben = pencereKurallari("orben", uygulamaAdresi("orben"), "ORBEN");
    const std::string ORBEN = adresKokeni(uygulamaAdresi("orben"));
    const std::string TELVO = adresKokeni(uygulamaAdresi("telvo"));
};

TEST_F(YakinlikTest, AnOwnOriginsLevelIsKeptAtOnceAndOthersStay) {
    std::filesystem::create_directories(veri());
    EXPECT_TRUE(yakinlikKaydet(orben, ORBEN, 1.1));
    EXPECT_TRUE(yakinlikKaydet(orben, TELVO, 0.8));
    EXPECT_TRUE(yakinlikKaydet(orben, ORBEN, 1.25));
    EXPECT_EQ(json::parse(oku(dosya())), (json{{ORBEN, 1.25}, {TELVO, 0.8}}));
    EXPECT_EQ(kayitliYakinliklar(orben), (json{{ORBEN, 1.25}, {TELVO, 0.8}}));

    // Not the window's own, or no zoom at all: nothing is written.
    for (const auto& [koken, duzey] :
         std::initializer_list<std::pair<std::string, double>>{{"http://yabanci.localhost:1", 1.5},
                                                               {"null", 1.5},
                                                               {"", 1.5},
                                                               {ORBEN, 0},
                                                               {ORBEN, -1},
                                                               {ORBEN, 11},
                                                               {ORBEN, std::numeric_limits<double>::quiet_NaN()},
                                                               {ORBEN, std::numeric_limits<double>::infinity()}})
        EXPECT_FALSE(yakinlikKaydet(orben, koken, duzey)) << koken << " " << duzey;
    EXPECT_EQ(json::parse(oku(dosya())), (json{{ORBEN, 1.25}, {TELVO, 0.8}}));

    // An embedded page's window keeps its own page's level only.
    const auto tarsel = pencereKurallari("tarsel", "", "TARSEL");
    EXPECT_FALSE(yakinlikKaydet(tarsel, ORBEN, 1.5));
    EXPECT_TRUE(yakinlikKaydet(tarsel, gomuluKoken("tarsel"), 1.5));
    EXPECT_EQ(kayitliYakinliklar(tarsel), (json{{gomuluKoken("tarsel"), 1.5}}));
    EXPECT_EQ(kayitliYakinliklar(orben), (json{{ORBEN, 1.25}, {TELVO, 0.8}}));
}

TEST_F(YakinlikTest, WhatTheDocumentHoldsBeyondTheWindowsOwnLevelsIsLeftOut) {
    EXPECT_EQ(kayitliYakinliklar(orben), json::object()) << "no document yet";
    koy(dosya(), "[1, 2]");
    EXPECT_EQ(kayitliYakinliklar(orben), json::object());
    koy(dosya(), "{bozuk");
    EXPECT_EQ(kayitliYakinliklar(orben), json::object());
    koy(dosya(), json({{ORBEN, 1.5},
                       {TELVO, "1.2"},
                       {"http://yabanci.localhost:1", 1.3},
                       {"</script>", 1.1},
                       {adresKokeni(uygulamaAdresi("marun")), 0}})
                     .dump());
    EXPECT_EQ(kayitliYakinliklar(orben), (json{{ORBEN, 1.5}}));
    // A damaged document is written over by the next change.
    EXPECT_TRUE(yakinlikKaydet(orben, TELVO, 0.9));
    EXPECT_EQ(json::parse(oku(dosya()))[TELVO], 0.9);
}

TEST_F(YakinlikTest, TheInjectedScriptCarriesTheKeptLevels) {
    const auto sablon = gomulu::dosya("enjekte.js");
    ASSERT_TRUE(sablon);
    const std::string YER = "/*{{YAKINLIK}}*/ {}";
    ASSERT_EQ(std::string(*sablon).find(YER), std::string(*sablon).rfind(YER)) << "the placeholder once";
    ASSERT_NE(std::string(*sablon).find(YER), std::string::npos);
    const std::string betik = enjekteBetigi(*sablon, json{{ORBEN, 1.25}});
    EXPECT_EQ(betik.find(YER), std::string::npos);
    EXPECT_NE(betik.find("const KAYITLI = {\"" + ORBEN + "\":1.25};"), std::string::npos);
    EXPECT_NE(enjekteBetigi(*sablon, json::object()).find("const KAYITLI = {};"), std::string::npos);
}
