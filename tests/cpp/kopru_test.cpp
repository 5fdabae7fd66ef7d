// The binding bridge without a browser: request texts in, queued reply scripts out.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <thread>
#include <optional>

#include "platform/fake/sahte.hpp"
#include "sahte_ortam.hpp"
#include "shell/kopru.hpp"
#include "shell/webview.hpp"

using namespace zelka;
using kopru::json;

class KopruTest : public SahteTest {
protected:
    void SetUp() override {
        SahteTest::SetUp();
        w = std::make_unique<sahte::SahteWebView>(ViewOptions{});
    }
    // Sends one request and returns the reply script the window evaluates, if any.
    std::optional<std::string> gonder(const std::string& istek) {
        w->evaller.clear();
        w->mesajAl(istek);
        EXPECT_TRUE(w->evaller.empty()) << "replies are queued, never evaluated inside the event";
        w->dondur();
        if (w->evaller.empty()) return std::nullopt;
        EXPECT_EQ(w->evaller.size(), 1u);
        return w->evaller[0];
    }
    std::unique_ptr<sahte::SahteWebView> w;
};

TEST_F(KopruTest, ReplyScriptsAreExact) {
    EXPECT_EQ(kopru::basariBetigi(7, "true"), "window._rpc[7].resolve(true); window._rpc[7] = undefined");
    EXPECT_EQ(kopru::hataBetigi(3, "a\"b"), "window._rpc[3].reject(\"a\\\"b\"); window._rpc[3] = undefined");
}

TEST_F(KopruTest, ResultsOfEveryShape) {
    (void)w->Bind("hic", [] {});
    (void)w->Bind("dogru", [] { return true; });
    (void)w->Bind("metin", [] { return std::string("ZELKA Masaüstü 1.1.0"); });
    (void)w->Bind("liste", [] { return std::vector<std::string>{"a", "b"}; });
    (void)w->Bind("nesne", [] { return std::map<std::string, json>{{"ok", true}, {"mesaj", "x"}}; });
    (void)w->Bind("yok", [] { return std::optional<std::map<std::string, json>>{}; });
    (void)w->Bind("hata", []() -> Sonuc<std::string> { return hata("olmadı"); });
    (void)w->Bind("hatasiz", []() -> Sonuc<void> { return {}; });
    (void)w->Bind("topla", [](int a, int b) { return a + b; });
    struct {
        const char* istek;
        const char* betik;
    } durumlar[] = {
        {R"({"id":1,"method":"hic","params":[]})", "window._rpc[1].resolve(null); window._rpc[1] = undefined"},
        {R"({"id":2,"method":"dogru","params":[]})", "window._rpc[2].resolve(true); window._rpc[2] = undefined"},
        {R"({"id":3,"method":"metin"})",
         "window._rpc[3].resolve(\"ZELKA Masaüstü 1.1.0\"); window._rpc[3] = undefined"},
        {R"({"id":4,"method":"liste","params":null})",
         "window._rpc[4].resolve([\"a\",\"b\"]); window._rpc[4] = undefined"},
        {R"({"id":5,"method":"nesne","params":[]})",
         "window._rpc[5].resolve({\"mesaj\":\"x\",\"ok\":true}); window._rpc[5] = undefined"},
        {R"({"id":6,"method":"yok","params":[]})", "window._rpc[6].resolve(null); window._rpc[6] = undefined"},
        {R"({"id":7,"method":"hata","params":[]})", "window._rpc[7].reject(\"olmadı\"); window._rpc[7] = undefined"},
        {R"({"id":8,"method":"hatasiz","params":[]})", "window._rpc[8].resolve(null); window._rpc[8] = undefined"},
        {R"({"ID":9,"Method":"topla","PARAMS":[2,3]})", "window._rpc[9].resolve(5); window._rpc[9] = undefined"},
        {R"({"id":10,"method":"bilinmeyen","params":[1]})",
         "window._rpc[10].resolve(null); window._rpc[10] = undefined"},
        {R"({"method":"dogru","params":[]})", "window._rpc[0].resolve(true); window._rpc[0] = undefined"},
    };
    for (auto c : durumlar) EXPECT_EQ(gonder(c.istek), c.betik) << c.istek;
}

TEST_F(KopruTest, ArgumentErrors) {
    int cagri = 0;
    (void)w->Bind("metin", [&](std::string s) {
        ++cagri;
        return s;
    });
    (void)w->Bind("bayrak", [&](bool b, std::string s) { return b ? s : std::string("-"); });
    (void)w->Bind("liste", [&](std::vector<std::string> v) { return static_cast<int>(v.size()); });
    EXPECT_EQ(gonder(R"({"id":1,"method":"metin","params":[]})"),
              "window._rpc[1].reject(\"function arguments mismatch\"); window._rpc[1] = undefined");
    EXPECT_EQ(gonder(R"({"id":2,"method":"metin","params":["a","b"]})"),
              "window._rpc[2].reject(\"function arguments mismatch\"); window._rpc[2] = undefined");
    EXPECT_EQ(cagri, 0);
    auto tip = gonder(R"({"id":3,"method":"metin","params":[5]})");
    ASSERT_TRUE(tip);
    EXPECT_NE(tip->find(".reject(\""), std::string::npos);
    EXPECT_NE(tip->find("must be string"), std::string::npos) << *tip;
    EXPECT_EQ(cagri, 0);
    EXPECT_EQ(gonder(R"({"id":4,"method":"metin","params":[null]})"),
              "window._rpc[4].resolve(\"\"); window._rpc[4] = undefined");
    EXPECT_EQ(gonder(R"({"id":5,"method":"bayrak","params":[null,"x"]})"),
              "window._rpc[5].resolve(\"-\"); window._rpc[5] = undefined");
    EXPECT_EQ(gonder(R"({"id":6,"method":"liste","params":[["a","b","c"]]})"),
              "window._rpc[6].resolve(3); window._rpc[6] = undefined");
    auto liste = gonder(R"({"id":7,"method":"liste","params":[["a",1]]})");
    ASSERT_TRUE(liste);
    EXPECT_NE(liste->find(".reject("), std::string::npos);
}

TEST_F(KopruTest, InvalidMessagesGetNoReply) {
    (void)w->Bind("f", [] { return 1; });
    for (const char* kotu :
         {"", "\"just a string\"", "[1,2]", "{", "{\"id\":\"x\",\"method\":\"f\"}", "{\"id\":1,\"method\":5}",
          "{\"id\":1.5,\"method\":\"f\"}", "{\"id\":1,\"params\":{}}", "\xff\xfe{}", "null"})
        EXPECT_EQ(gonder(kotu), std::nullopt) << kotu;
    EXPECT_EQ(gonder(std::string(100000, '[') + std::string(100000, ']')), std::nullopt);
}

TEST_F(KopruTest, InvalidUtf8InResultsBecomesReplacementCharacters) {
    (void)w->Bind("oku", [] {
        return std::string(
            "a\xff"
            "b");
    });
    EXPECT_EQ(gonder(R"({"id":1,"method":"oku"})"),
              "window._rpc[1].resolve(\"a\xEF\xBF\xBD"
              "b\"); window._rpc[1] = undefined");
}

TEST_F(KopruTest, BindingTwiceReplacesAndAddsAStub) {
    (void)w->Bind("f", [] { return 1; });
    (void)w->Bind("f", [] { return 2; });
    EXPECT_EQ(gonder(R"({"id":1,"method":"f"})"), "window._rpc[1].resolve(2); window._rpc[1] = undefined");
    ASSERT_EQ(w->initler.size(), 2u);
    EXPECT_EQ(w->initler[0], kopru::stubBetigi("f"));
}

TEST_F(KopruTest, StubNamesTheBindingAsJson) {
    const auto s = kopru::stubBetigi("zk\"Veri");
    EXPECT_NE(s.find("var n=\"zk\\\"Veri\""), std::string::npos);
    EXPECT_NE(s.find("window.external.invoke(JSON.stringify({id:seq,method:n,params:"), std::string::npos);
}

TEST_F(KopruTest, DispatchRunsInArrivalOrderAndMayQueueMore) {
    std::vector<int> sira;
    w->Dispatch([&] {
        sira.push_back(1);
        w->Dispatch([&] { sira.push_back(3); });
    });
    w->Dispatch([&] { sira.push_back(2); });
    w->dondur();
    EXPECT_EQ(sira, (std::vector<int>{1, 2}));
    w->dondur();
    EXPECT_EQ(sira, (std::vector<int>{1, 2, 3}));
}

TEST_F(KopruTest, ABindingOnItsOwnThreadLeavesTheWindowAnswering) {
    // The call waits until the test lets it go: the message handler has returned by then,
    // other requests are answered meanwhile, and the reply comes through the queue.
    std::promise<void> birak;
    std::shared_future<void> izin = birak.get_future().share();
    std::atomic<bool> uiDisinda{false};
    const auto ui = std::this_thread::get_id();
    (void)w->BindArkaPlanda("yavas", [izin, ui, &uiDisinda](std::string s) {
        uiDisinda = std::this_thread::get_id() != ui;
        izin.wait();
        return s + " bitti";
    });
    (void)w->Bind("hizli", [] { return 1; });
    w->mesajAl(R"({"id":1,"method":"yavas","params":["kurulum"]})");
    EXPECT_EQ(gonder(R"({"id":2,"method":"hizli","params":[]})"),
              "window._rpc[2].resolve(1); window._rpc[2] = undefined");
    w->evaller.clear();
    birak.set_value();
    w->arkaPlaniBekle();
    EXPECT_TRUE(uiDisinda);
    EXPECT_TRUE(w->evaller.empty());
    w->dondur();
    EXPECT_EQ(w->evaller,
              std::vector<std::string>{R"(window._rpc[1].resolve("kurulum bitti"); window._rpc[1] = undefined)"});
    // Argument errors reject as they do for any binding.
    w->evaller.clear();
    w->mesajAl(R"({"id":3,"method":"yavas","params":[5]})");
    w->arkaPlaniBekle();
    w->dondur();
    ASSERT_EQ(w->evaller.size(), 1u);
    EXPECT_EQ(w->evaller[0].rfind("window._rpc[3].reject(", 0), 0u) << w->evaller[0];
}

TEST_F(KopruTest, NumbersMustFitTheirParameter) {
    int cagri = 0;
    (void)w->Bind("kucuk", [&](int8_t v) {
        ++cagri;
        return static_cast<int>(v);
    });
    (void)w->Bind("isaretsiz", [&](unsigned v) {
        ++cagri;
        return v;
    });
    (void)w->Bind("ondalik", [&](double v) {
        ++cagri;
        return v * 2;
    });
    (void)w->Bind("bayrak", [&](bool b) {
        ++cagri;
        return !b;
    });
    (void)w->Bind("liste", [&](std::vector<int> v) {
        ++cagri;
        return static_cast<int>(v.size());
    });
    const auto reddedildi = [](const std::optional<std::string>& b) {
        return b && b->find(".reject(") != std::string::npos;
    };
    for (const char* kotu :
         {R"({"id":1,"method":"kucuk","params":[128]})", R"({"id":1,"method":"kucuk","params":[-129]})",
          R"({"id":1,"method":"kucuk","params":[1.5]})", R"({"id":1,"method":"kucuk","params":[1e300]})",
          R"({"id":1,"method":"kucuk","params":[true]})", R"({"id":1,"method":"kucuk","params":["5"]})",
          R"({"id":1,"method":"isaretsiz","params":[-1]})",
          R"({"id":1,"method":"isaretsiz","params":[18446744073709551615]})",
          R"({"id":1,"method":"ondalik","params":[true]})", R"({"id":1,"method":"bayrak","params":[1]})",
          R"({"id":1,"method":"liste","params":[[1,2.5]]})", R"({"id":1,"method":"liste","params":[{"a":1}]})"})
        EXPECT_TRUE(reddedildi(gonder(kotu))) << kotu;
    EXPECT_EQ(cagri, 0);
    EXPECT_EQ(gonder(R"({"id":1,"method":"kucuk","params":[-128]})"),
              "window._rpc[1].resolve(-128); window._rpc[1] = undefined");
    EXPECT_EQ(gonder(R"({"id":1,"method":"isaretsiz","params":[4294967295]})"),
              "window._rpc[1].resolve(4294967295); window._rpc[1] = undefined");
    EXPECT_EQ(gonder(R"({"id":1,"method":"ondalik","params":[2]})"),
              "window._rpc[1].resolve(4.0); window._rpc[1] = undefined");
    EXPECT_EQ(gonder(R"({"id":1,"method":"liste","params":[[1,null,3]]})"),
              "window._rpc[1].resolve(3); window._rpc[1] = undefined");
}

TEST_F(KopruTest, CallNumbersBeyondSixtyFourBitsAreNoRequest) {
    (void)w->Bind("f", [] { return 1; });
    EXPECT_EQ(gonder(R"({"id":9223372036854775808,"method":"f"})"), std::nullopt);
    EXPECT_EQ(gonder(R"({"id":9223372036854775807,"method":"f"})"),
              "window._rpc[9223372036854775807].resolve(1); window._rpc[9223372036854775807] = undefined");
    EXPECT_EQ(gonder(R"({"id":-3,"method":"f"})"), "window._rpc[-3].resolve(1); window._rpc[-3] = undefined");
}
