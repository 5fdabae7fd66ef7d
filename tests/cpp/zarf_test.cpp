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
        {R"({"j":")" + JETON + R"(","k":"null","m":null})", true, ""},       // a message that was no text
        {R"({"k":"x","m":"a","j":")" + JETON + R"("})", true, "a"},          // keys in any order
        {R"({"j":")" + JETON + R"(","k":"x"})", false, ""},                  // no message
        {R"({"j":")" + JETON + R"(","k":"x","m":"a","id":1})", false, ""},   // a request beside it
        {R"({"j":")" + JETON + R"(","k":"x","m":"a","m":"b"})", false, ""},  // a key twice
        {R"({"j":")" + JETON + R"(","j":")" + JETON + R"(","k":"x"})", false, ""},
        {R"({"j":")" + JETON + R"(","k":"x","m":"a"} )", true, "a"},   // white space after it
        {R"({"j":")" + JETON + R"(","k":"x","m":"a"}{})", false, ""},  // something after it
        {R"([")" + JETON + R"(","x","a"])", false, ""},
        {R"({"j":[")" + JETON + R"("],"k":"x","m":"a"})", false, ""},
        {R"({"j":")" + JETON + R"(","k":{"k":"x"},"m":"a"})", false, ""},
        {R"({"j":")" + JETON + R"(","k":"x","m":"a\u00e7\"b"})", true, "a\xC3\xA7\"b"},  // escapes undone
        {R"({"j":"ABCDEF0123456789","k":"x","m":"a"})", false, ""},                      // upper-case secret
        {R"({"j":"0123","k":"x","m":"a"})", false, ""},                                  // too short a secret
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

TEST(Zarf, EachFaultIsNamed) {
    struct {
        std::string metin;
        const char* hata;
    } durumlar[] = {
        {R"({"j":"0123","k":"x","m":"a"})", "envelope without a valid secret"},
        {R"({"j":5,"k":"x","m":"a"})", "envelope without a valid secret"},
        {R"({"j":")" + JETON + R"(","k":null,"m":"a"})", "envelope without a valid origin"},
        {R"({"j":")" + JETON + R"(","k":"x","m":[1]})", "envelope without a message text"},
        {R"({"j":")" + JETON + R"(","k":"x","m":true})", "envelope without a message text"},
        {R"({"j":")" + JETON + R"(","k":"x","n":"a"})", "not an envelope"},
        {"null", "not an envelope"},
        {R"({"j":")" + JETON + R"(","k":"x","m":"a")", "not an envelope"},
    };
    for (const auto& c : durumlar) {
        auto z = zarfCoz(c.metin);
        ASSERT_FALSE(z.has_value()) << c.metin;
        EXPECT_EQ(z.error().metin, c.hata) << c.metin;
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

// A channel that answers through the message itself gives the reply of a call answered on
// the spot while the message is still being handled, without a turn of the loop; a reply
// behind work the call queued (or that answers later) still waits for that work.
TEST(Zarf, AChannelThatAnswersTheMessageItselfRepliesAtOnceButBehindQueuedWork) {
    KayitWebView w;
    w.kurallar().kokenler = {KENDI};
    w.dogrudanYanit = true;
    std::vector<std::string> sira;
    (void)w.Bind("metin", [] { return std::string("ZELKA"); });
    (void)w.Bind("baslik", [&w, &sira] { w.Dispatch([&sira] { sira.push_back("baslik"); }); });
    w.zarfAl(zarfYaz({JETON, KENDI, R"({"id":1,"method":"metin","params":[]})"}), KENDI, false);
    ASSERT_EQ(w.yanitlar.size(), 1u) << "answered before the loop turns";
    EXPECT_EQ(w.yanitlar[0].deger, "\"ZELKA\"");
    w.zarfAl(zarfYaz({JETON, KENDI, R"({"id":2,"method":"baslik","params":[]})"}), KENDI, false);
    EXPECT_EQ(w.yanitlar.size(), 1u) << "the caption the call queued comes first";
    w.kuyruguCalistir();
    ASSERT_EQ(w.yanitlar.size(), 2u);
    EXPECT_EQ(sira, std::vector<std::string>{"baslik"});
    EXPECT_EQ(w.yanitlar[1].id, 2);
    // Messages that make no call are not taken for one; none was echoed, as asked.
    testing::internal::CaptureStderr();
    w.zarfAl(zarfYaz({JETON, KENDI, R"("sadece metin")"}), KENDI, false);
    w.zarfAl(zarfYaz({JETON, "http://yabanci.localhost:18512", R"({"id":3,"method":"metin","params":[]})"}), KENDI,
             false);
    (void)testing::internal::GetCapturedStderr();
    w.kuyruguCalistir();
    EXPECT_EQ(w.yanitlar.size(), 2u);
    ASSERT_EQ(w.kabuller.size(), 2u);
    EXPECT_EQ(w.kabuller[0], std::make_pair(JETON, int64_t{1}));
    EXPECT_EQ(w.kabuller[1], std::make_pair(JETON, int64_t{2}));
    EXPECT_TRUE(w.yansimalar.empty());
    EXPECT_TRUE(w.evaller.empty());
}

TEST(Zarf, RepliesAreQueuedWhereTheChannelCannotAnswerTheMessage) {
    KayitWebView w;
    w.kurallar().kokenler = {KENDI};
    (void)w.Bind("metin", [] { return std::string("ZELKA"); });
    w.zarfAl(zarfYaz({JETON, KENDI, R"({"id":1,"method":"metin","params":[]})"}), KENDI);
    EXPECT_TRUE(w.yanitlar.empty()) << "a reply script waits for the next turn of the loop";
    w.kuyruguCalistir();
    EXPECT_EQ(w.yanitlar.size(), 1u);
    EXPECT_EQ(w.yansimalar.size(), 1u);
}
