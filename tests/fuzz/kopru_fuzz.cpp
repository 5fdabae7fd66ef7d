// libFuzzer target: any text a page can post, through the request decoder, the binding
// table, argument decoding, the bound call and the reply. Every reply must be one of the
// two reply scripts with a valid JSON value in it, whatever the page sent. The same text is
// also given as a channel's envelope, and wrapped in envelopes of an own and of a foreign
// document: only an own top-level document may ever get a reply, and only its own. Last, it
// comes as a message from an own and a foreign address, and as the sending address itself.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/koken.hpp"
#include "shell/kopru.hpp"
#include "shell/webview.hpp"
#include "shell/zarf.hpp"

namespace {

using zelka::kopru::json;

class DenemeWebView final : public zelka::WebView {
public:
    void Destroy() override {}
    void Eval(const std::string& betik) override { yanitlar.push_back(betik); }
    void Init(const std::string&) override {}
    void Navigate(const std::string&) override {}
    void Run() override {}
    void SetHtml(const std::string&) override {}
    void SetSize(int, int, zelka::Hint) override {}
    void SetTitle(const std::string&) override {}
    void Terminate() override {}
    void* Window() override { return nullptr; }

    std::vector<std::string> yanitlar;
    std::vector<std::string> yanitJetonlari, yansimaJetonlari;

protected:
    void uyandir() override {}
    void yanitVer(const std::string& jeton, int64_t id, bool basari, const std::string& deger) override {
        yanitJetonlari.push_back(jeton);
        zelka::WebView::yanitVer(jeton, id, basari, deger);
    }
    void iletiYansit(const std::string& jeton, const std::string&) override { yansimaJetonlari.push_back(jeton); }
};

const std::string KENDI = "https://orben.zelka.example";
const std::string YABANCI = "https://yabanci.example";
const std::string JETON = "00112233445566778899aabbccddeeff";

DenemeWebView* kur() {
    auto* w = new DenemeWebView;
    (void)w->Bind("metin", [](std::string s) { return s; });
    (void)w->Bind("bayrakMetin", [](bool b, std::string s) { return b ? s : std::string(); });
    (void)w->Bind("sayi", [](int v) { return v; });
    (void)w->Bind("kucuk", [](int8_t v) { return static_cast<int>(v); });
    (void)w->Bind("isaretsiz", [](uint64_t v) { return v; });
    (void)w->Bind("ondalik", [](double v) { return v; });
    (void)w->Bind("liste", [](std::vector<std::string> v) { return v; });
    (void)w->Bind("sayilar", [](std::vector<int64_t> v) { return v; });
    (void)w->Bind("nesne", [](std::map<std::string, json> m) { return m; });
    (void)w->Bind("secimli", [](std::optional<int> v) { return v; });
    (void)w->Bind("ham", [](json j) { return j; });
    (void)w->Bind("hata", [](std::string s) -> zelka::Sonuc<std::string> { return zelka::hata(s); });
    (void)w->Bind("hic", [] {});
    w->kurallar().kokenler = {KENDI, "https://zelka.example"};
    return w;
}

// "window._rpc[N].resolve(JSON); window._rpc[N] = undefined" or the same with reject.
void denetle(const std::string& b) {
    const std::string_view s(b);
    if (!s.starts_with("window._rpc[")) std::abort();
    const size_t kapa = s.find(']');
    if (kapa == std::string_view::npos) std::abort();
    const std::string_view no = s.substr(12, kapa - 12);
    const std::string_view geri = s.substr(kapa + 1);
    std::string_view deger;
    for (std::string_view tur : {".resolve(", ".reject("}) {
        if (geri.starts_with(tur)) deger = geri.substr(tur.size());
    }
    const std::string son = "); window._rpc[" + std::string(no) + "] = undefined";
    if (deger.empty() || !deger.ends_with(son)) std::abort();
    deger.remove_suffix(son.size());
    if (!json::accept(deger)) std::abort();
}

// One delivery: at most one reply, well formed, and for the envelope's path only to the
// document that sent it and only when the window owns its origin and its top-level document.
void teslimEt(DenemeWebView* w, std::string_view metin, const std::string* ustKoken) {
    w->yanitlar.clear();
    w->yanitJetonlari.clear();
    w->yansimaJetonlari.clear();
    if (ustKoken) w->zarfAl(metin, *ustKoken);
    else w->mesajAl(metin);
    w->kuyruguCalistir();
    if (w->yanitlar.size() > 1) std::abort();
    for (const auto& y : w->yanitlar) denetle(y);
    if (!ustKoken) return;
    auto z = zelka::zarfCoz(metin);
    if (!z && !(w->yanitlar.empty() && w->yansimaJetonlari.empty())) std::abort();
    if (!z) return;
    const bool sahip = (z->koken == KENDI || z->koken == "https://zelka.example") && z->koken == *ustKoken;
    if (!sahip && !w->yanitlar.empty()) std::abort();
    for (const auto& j : w->yanitJetonlari)
        if (j != z->jeton) std::abort();
    if (w->yansimaJetonlari != std::vector<std::string>{z->jeton}) std::abort();
}

// One message from an engine that names the sending document by its address: at most one
// well-formed reply, and none unless the address is one of the window's own documents.
void adrestenTeslimEt(DenemeWebView* w, std::string_view metin, std::string_view adres, bool sahip) {
    w->yanitlar.clear();
    w->kaynaktanAl(metin, adres);
    w->kuyruguCalistir();
    if (w->yanitlar.size() > 1 || (!sahip && !w->yanitlar.empty())) std::abort();
    for (const auto& y : w->yanitlar) denetle(y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    static DenemeWebView* w = kur();
    const std::string_view metin(reinterpret_cast<const char*>(veri), boyut);
    teslimEt(w, metin, nullptr);
    teslimEt(w, metin, &KENDI);
    teslimEt(w, metin, &YABANCI);
    // The text as the message of envelopes: from an own document, from a foreign one, and
    // from an own one whose top-level document has since become foreign.
    const std::string ileti(metin);
    teslimEt(w, zelka::zarfYaz({JETON, KENDI, ileti}), &KENDI);
    teslimEt(w, zelka::zarfYaz({JETON, YABANCI, ileti}), &YABANCI);
    teslimEt(w, zelka::zarfYaz({JETON, KENDI, ileti}), &YABANCI);
    // The text from an own and from a foreign address, and as the address itself of a valid
    // request: the reply comes only when the text names one of the window's own documents.
    adrestenTeslimEt(w, metin, KENDI + "/sayfa", true);
    adrestenTeslimEt(w, metin, YABANCI + "/", false);
    const std::string adres(metin);
    const std::string koken = zelka::adresKokeni(adres);
    adrestenTeslimEt(w, R"({"id":1,"method":"sayi","params":[5]})", adres,
                     koken == KENDI || koken == "https://zelka.example");
    return 0;
}
