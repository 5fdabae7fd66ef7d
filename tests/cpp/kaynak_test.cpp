// Messages from an engine that names the sending top-level document by its address: only the
// window's own documents reach the bindings, whatever else the engine shows in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kayit_webview.hpp"
#include "sahte_ortam.hpp"
#include "shell/koken.hpp"
#include "temel/katalog.hpp"
#include "windows/pencere_kurallari.hpp"

using namespace zelka;

namespace {

const std::string ISTEK = R"({"id":7,"method":"f","params":[]})";
const std::string TESHIS = "invalid RPC message: not from a top-level document of the window's own origins";

struct Durum {
    std::string adres;
    bool cevap;
};

// Delivers one request from the address and checks the call, the reply and the diagnostic.
void sina(const SayfaKurallari& kurallar, const Durum& c) {
    KayitWebView w;
    w.kurallar() = kurallar;
    int cagri = 0;
    (void)w.Bind("f", [&cagri] { return ++cagri; });
    testing::internal::CaptureStderr();
    w.kaynaktanAl(ISTEK, c.adres);
    const std::string hatalar = testing::internal::GetCapturedStderr();
    w.kuyruguCalistir();
    EXPECT_EQ(cagri, c.cevap ? 1 : 0) << c.adres;
    EXPECT_EQ(kurallar.kendiBelgesi(c.adres), c.cevap) << c.adres;
    ASSERT_EQ(w.yanitlar.size(), c.cevap ? 1u : 0u) << c.adres;
    if (c.cevap) {
        EXPECT_EQ(w.yanitlar[0].jeton, "") << "the engine has one document to answer: the one shown";
        EXPECT_EQ(w.yanitlar[0].id, 7);
        EXPECT_EQ(w.yanitlar[0].deger, "1");
        EXPECT_EQ(hatalar, "");
    } else {
        EXPECT_NE(hatalar.find(TESHIS), std::string::npos) << c.adres << ": " << hatalar;
        EXPECT_EQ(std::count(hatalar.begin(), hatalar.end(), '\n'), 1) << "one line: " << hatalar;
    }
}

}  // namespace

class KaynakTest : public SahteTest {};

TEST_F(KaynakTest, AnApplicationWindowAnswersTheFamilysPagesOnly) {
    const auto kurallar = pencereKurallari("orben", uygulamaAdresi("orben"), "ORBEN");
    const std::string kendi = adresKokeni(uygulamaAdresi("orben"));
    ASSERT_FALSE(kendi.empty());
    const Durum durumlar[] = {
        {uygulamaAdresi("orben") + "fatura?no=1#alt", true},
        {uygulamaAdresi("telvo"), true},           // another application of the family
        {"https://yabanci.example/giris", false},  // where a sign-in redirect went
        {kendi + "@yabanci.example/", false},      // the own origin as user name of a foreign one
        {kendi + ".yabanci.example/", false},
        {kendi + "1/", false},   // the own host on another port
        {"about:blank", false},  // no page of this window is loaded from its text
        {"data:text/html,<script>1</script>", false},
        {"file:///C:/Users/ayse/Desktop/sayfa.html", false},  // a dropped file
        {"zelka://orben/", false},
        {"", false},  // the engine named no document
    };
    for (const auto& c : durumlar) sina(kurallar, c);
}

TEST_F(KaynakTest, AnEmbeddedPageWindowAnswersItsPageAlone) {
    const auto kurallar = pencereKurallari("tarsel", "", "TARSEL");
    const Durum durumlar[] = {
        {"about:blank", true},  // the page as the engine loads it from its text
        {"zelka://tarsel/", true},
        {"zelka://tarsel/#liste", true},
        {"zelka://velto/", false},
        {"about:srcdoc", false},
        {"about:blank#x", false},
        {"https://yabanci.example/", false},  // a dropped link
        {"file:///C:/Users/ayse/Desktop/sayfa.html", false},
        {uygulamaAdresi("orben"), false},
    };
    for (const auto& c : durumlar) sina(kurallar, c);
}

TEST_F(KaynakTest, TheDiagnosticOfAHugeForeignAddressStaysShort) {
    KayitWebView w;
    w.kurallar() = pencereKurallari("tarsel", "", "TARSEL");
    testing::internal::CaptureStderr();
    w.kaynaktanAl(ISTEK, "data:text/html," + std::string(1 << 20, 'a'));
    const std::string hatalar = testing::internal::GetCapturedStderr();
    EXPECT_NE(hatalar.find(TESHIS), std::string::npos);
    EXPECT_LT(hatalar.size(), 1000u);
}
