// The bridge's envelope: who may reach the bindings, and where replies and echoes go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kayit_webview.hpp"
#include "shell/zarf.hpp"

using namespace zelka;

namespace {

const std::string JETON = "0123456789abcdef0123456789abcdef";
const std::string KENDI = "http://orben.localhost:18512";

std::string istek(const char* yontem) { return std::string(R"({"id":7,"method":")") + yontem + R"(","params":[]})"; }

}  // namespace

TEST(Zarf, ReadsOnlyItsOwnShape) {
    struct {
        std::string metin;
        bool gecerli;
        std::string ileti;
    } durumlar[] = {
        {zarfYaz({JETON, KENDI, "{}"}), true, "{}"},
        {R"({"j":")" + JETON + R"(","k":"null","m":null})", true, ""},  // a message that was no text
        {R"({"k":"x","m":"a","j":")" + JETON + R"("})", true, "a"},      // keys in any order
        {R"({"j":")" + JETON + R"(","k":"x"})", false, ""},               // no message
        {R"({"j":")" + JETON + R"(","k":"x","m":"a","id":1})", false, ""}, // a request beside it
        {R"({"j":"ABCDEF0123456789","k":"x","m":"a"})", false, ""},        // upper-case secret
        {R"({"j":"0123","k":"x","m":"a"})", false, ""},                    // too short a secret
        {R"({"j":")" + std::string(65, 'a') + R"(","k":"x","m":"a"})", false, ""},
        {R"({"j":")" + JETON + R"(","k":5,"m":"a"})", false, ""},
        {R"({"j":")" + JETON + R"(","k":"x","m":{"id":1}})", false, ""},
        {R"({"j":")" + JETON + R"(","k":")" + std::string(3000, 'a') + R"(","m":"a"})", false, ""},
        {istek("f"), false, ""},  // a bare request, as a page would post it by hand
        {"\"metin\"", false, ""},
        {"", false, ""},
        {"{", false, ""},
    };
    for (const auto& c : durumlar) {
        auto z = zarfCoz(c.metin);
        EXPECT_EQ(z.has_value(), c.gecerli) << c.metin;
        if (z && c.gecerli) {
            EXPECT_EQ(z->ileti, c.ileti) << c.metin;
        }
    }
}

TEST(Zarf, OnlyTheWindowsOwnTopLevelDocumentsAreAnswered) {
    struct {
        const char* ad;
        std::string koken;     // what the sending document said it was
        std::string ustKoken;  // the top-level document when the message arrived
        bool cevap;
    } durumlar[] = {
        {"own top-level document", KENDI, KENDI, true},
        {"another application of the family", "http://telvo.localhost:18512", "http://telvo.localhost:18512", true},
        {"foreign top-level document", "http://yabanci.localhost:18512", "http://yabanci.localhost:18512", false},
        {"own port on another scheme", "https://orben.localhost:18512", "https://orben.localhost:18512", false},
        {"own host on another port", "http://orben.localhost:1", "http://orben.localhost:1", false},
        {"opaque origin", "null", "null", false},
        {"own sender, top document replaced by a foreign one", KENDI, "http://yabanci.localhost:18512", false},
        {"foreign sender while an own document is loading", "http://yabanci.localhost:18512", KENDI, false},
        {"nothing committed yet", KENDI, "", false},
    };
    for (const auto& c : durumlar) {
        KayitWebView w;
        w.kurallar().kokenler = {KENDI, "http://telvo.localhost:18512"};
        int cagri = 0;
        (void)w.Bind("f", [&cagri] { return ++cagri; });
        testing::internal::CaptureStderr();
        w.zarfAl(zarfYaz({JETON, c.koken, istek("f")}), c.ustKoken);
        const std::string hatalar = testing::internal::GetCapturedStderr();
        w.kuyruguCalistir();
        EXPECT_EQ(cagri, c.cevap ? 1 : 0) << c.ad;
        ASSERT_EQ(w.yanitlar.size(), c.cevap ? 1u : 0u) << c.ad;
        if (c.cevap) {
            EXPECT_EQ(w.yanitlar[0].jeton, JETON);
            EXPECT_EQ(w.yanitlar[0].id, 7);
            EXPECT_TRUE(w.yanitlar[0].basari);
            EXPECT_EQ(w.yanitlar[0].deger, "1");
            EXPECT_EQ(hatalar, "");
        } else {
            EXPECT_NE(hatalar.find("invalid RPC message: not from a top-level document of the window's own origins"),
                      std::string::npos)
                << c.ad << ": " << hatalar;
            EXPECT_EQ(std::count(hatalar.begin(), hatalar.end(), '\n'), 1) << "one line";
        }
        EXPECT_TRUE(w.evaller.empty()) << "replies go back through the channel, not into whatever page is shown";
        // Every message goes back to its own document, answered or not.
        ASSERT_EQ(w.yansimalar.size(), 1u) << c.ad;
        EXPECT_EQ(w.yansimalar[0].first, JETON);
        EXPECT_EQ(w.yansimalar[0].second, istek("f"));
    }
}

TEST(Zarf, ABrokenEnvelopeIsDroppedWithTheDiagnosticAndNoEcho) {
    KayitWebView w;
    w.kurallar().kokenler = {KENDI};
    int cagri = 0;
    (void)w.Bind("f", [&cagri] { return ++cagri; });
    testing::internal::CaptureStderr();
    w.zarfAl(istek("f"), KENDI);
    const std::string hatalar = testing::internal::GetCapturedStderr();
    w.kuyruguCalistir();
    EXPECT_EQ(cagri, 0);
    EXPECT_TRUE(w.yanitlar.empty());
    EXPECT_TRUE(w.yansimalar.empty());
    EXPECT_NE(hatalar.find("invalid RPC message: not an envelope"), std::string::npos) << hatalar;
}

TEST(Zarf, RequestsInsideAnEnvelopeFollowTheBridgesRules) {
    KayitWebView w;
    w.kurallar().kokenler = {KENDI};
    (void)w.Bind("topla", [](int a, int b) { return a + b; });
    testing::internal::CaptureStderr();
    w.zarfAl(zarfYaz({JETON, KENDI, R"({"id":1,"method":"topla","params":[2,3]})"}), KENDI);
    w.zarfAl(zarfYaz({JETON, KENDI, R"({"id":2,"method":"topla","params":[2]})"}), KENDI);
    w.zarfAl(zarfYaz({JETON, KENDI, R"("sadece metin")"}), KENDI);
    w.zarfAl(zarfYaz({JETON, KENDI, ""}), KENDI);  // postMessage of something that was no text
    const std::string hatalar = testing::internal::GetCapturedStderr();
    w.kuyruguCalistir();
    ASSERT_EQ(w.yanitlar.size(), 2u);
    EXPECT_EQ(w.yanitlar[0].deger, "5");
    EXPECT_FALSE(w.yanitlar[1].basari);
    EXPECT_EQ(w.yanitlar[1].deger, "function arguments mismatch");
    EXPECT_EQ(std::count(hatalar.begin(), hatalar.end(), '\n'), 2) << hatalar;
    EXPECT_EQ(w.yansimalar.size(), 4u);
}
