// libFuzzer target: any text a page can post, through the request decoder, the binding
// table, argument decoding, the bound call and the reply. Every reply must be one of the
// two reply scripts with a valid JSON value in it, whatever the page sent.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/kopru.hpp"
#include "shell/webview.hpp"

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

protected:
    void uyandir() override {}
};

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    static DenemeWebView* w = kur();
    w->yanitlar.clear();
    w->mesajAl(std::string_view(reinterpret_cast<const char*>(veri), boyut));
    w->kuyruguCalistir();
    if (w->yanitlar.size() > 1) std::abort();
    for (const auto& y : w->yanitlar) denetle(y);
    return 0;
}
