#include "shell/webview.hpp"

#include "shell/pencere_metinleri.hpp"
#include "shell/teshis.hpp"
#include "shell/zarf.hpp"
#include "temel/utf8.hpp"

namespace zelka {

namespace {

// The parser quotes the text it stopped at, which for a page's message can be huge or
// not UTF-8 at all: the diagnostic keeps the start, with each bad unit written as U+FFFD.
std::string teshisMetni(std::string_view s) {
    constexpr size_t EN_COK = 400;
    std::string r;
    size_t i = 0;
    while (i < s.size() && r.size() < EN_COK) {
        const Utf8Birim b = utf8Birim(s, i);
        if (b.gecerli) r.append(s.substr(i, b.boy));
        else r += "\xEF\xBF\xBD";
        i += b.boy;
    }
    if (i < s.size()) r += "…";
    return r;
}

}  // namespace

WebView::~WebView() { arkaPlaniBekle(); }

Sonuc<void> WebView::BindHam(std::string ad, kopru::Baglama b) { return BindHam(std::move(ad), std::move(b), false); }

Sonuc<void> WebView::BindHam(std::string ad, kopru::Baglama b, bool arkaPlanda) {
    {
        std::lock_guard<std::mutex> k(kilit_);
        baglamalar_[ad] = Kayit{std::move(b), arkaPlanda, {}};
    }
    Init(kopru::stubBetigi(ad));
    return {};
}

Sonuc<void> WebView::BindSonra(std::string ad, SonraBaglama b) {
    {
        std::lock_guard<std::mutex> k(kilit_);
        baglamalar_[ad] = Kayit{{}, false, std::move(b)};
    }
    Init(kopru::stubBetigi(ad));
    return {};
}

void WebView::arkaPlaniBekle() {
    std::vector<std::thread> isler;
    {
        std::lock_guard<std::mutex> k(kilit_);
        isler.swap(isler_);
    }
    for (auto& t : isler) t.join();
}

void WebView::Dispatch(std::function<void()> f) {
    {
        std::lock_guard<std::mutex> k(kilit_);
        kuyruk_.push_back(std::move(f));
    }
    uyandir();
}

void WebView::kuyruguCalistir() {
    std::vector<std::function<void()>> alinan;
    {
        std::lock_guard<std::mutex> k(kilit_);
        alinan.swap(kuyruk_);
    }
    for (auto& f : alinan) f();
}

void WebView::yanitla(const std::string& jeton, int64_t id, const std::expected<kopru::json, std::string>& sonuc,
                      bool hemen) {
    const bool basari = sonuc.has_value();
    std::string deger = basari ? kopru::kodla(*sonuc) : sonuc.error();
    if (hemen) {
        std::unique_lock<std::mutex> k(kilit_);
        // Whatever the call queued (a caption, a minimise) still comes first.
        if (kuyruk_.empty()) {
            k.unlock();
            return yanitVer(jeton, id, basari, deger);
        }
    }
    Dispatch([this, jeton, id, basari, deger = std::move(deger)] { yanitVer(jeton, id, basari, deger); });
}

void WebView::isle(std::string_view metin, const std::string& jeton) {
    auto istek = kopru::istekCoz(metin);
    if (!istek) {
        teshis("invalid RPC message: " + teshisMetni(istek.error().metin));
        return;
    }
    Kayit kayit;
    {
        std::lock_guard<std::mutex> k(kilit_);
        auto it = baglamalar_.find(istek->Method);
        if (it == baglamalar_.end()) {
            // An unknown name resolves with null, as a binding without a result would.
            kayit.baglama = [](const std::vector<kopru::json>&) { return kopru::json(nullptr); };
        } else {
            kayit = it->second;
        }
    }
    const bool hemen = cagriKabul(jeton, istek->ID);
    if (kayit.sonra) {
        const int64_t id = istek->ID;
        kayit.sonra(istek->Params, [this, jeton, id](const std::expected<kopru::json, std::string>& sonuc) {
            yanitla(jeton, id, sonuc);
        });
        return;
    }
    if (!kayit.arkaPlanda) {
        yanitla(jeton, istek->ID, kayit.baglama(istek->Params), hemen);
        return;
    }
    std::lock_guard<std::mutex> k(kilit_);
    isler_.emplace_back([this, jeton, b = std::move(kayit.baglama), istek = std::move(*istek)] {
        yanitla(jeton, istek.ID, b(istek.Params));
    });
}

void WebView::yanitVer(const std::string&, int64_t id, bool basari, const std::string& deger) {
    Eval(basari ? kopru::basariBetigi(id, deger) : kopru::hataBetigi(id, deger));
}

void WebView::iletiYansit(const std::string&, const std::string&) {}

bool WebView::cagriKabul(const std::string&, int64_t) { return false; }

void WebView::mesajAl(std::string_view metin) { isle(metin, std::string()); }

bool WebView::kendindenMi(std::string_view gonderen, std::string_view ust, std::string_view ad) const {
    if (kurallar_.sahip(gonderen) && gonderen == ust) return true;
    teshis("invalid RPC message: not from a top-level document of the window's own origins (" + teshisMetni(ad) + ")");
    return false;
}

void WebView::ustBelgeGeldi(std::string_view adres, bool programinSayfasi) {
    auto konak = programinSayfasi ? std::nullopt : kurallar_.yabanciKonak(adres);
    if (konak == yabanci_) return;
    const bool donus = yabanci_ && !konak;
    yabanci_ = std::move(konak);
    if (yabanci_) SetTitle(yabanciBaslik(*yabanci_, kurallar_.ad));
    else if (donus) SetTitle(kurallar_.ad);
    yabanciCubugu(yabanci_);
}

void WebView::sayfaBasligiKoy(const std::string& baslik) {
    if (!yabanci_) SetTitle(baslik);
}

void WebView::kaynaktanAl(std::string_view metin, std::string_view kaynakAdres) {
    // The engine names the sending top-level document: the caption follows it even where the
    // backend hears of no other commit.
    ustBelgeGeldi(kaynakAdres);
    const std::string koken = kurallar_.belgeKokeni(kaynakAdres);
    if (kendindenMi(koken, koken, koken.empty() ? kaynakAdres : std::string_view(koken))) mesajAl(metin);
}

void WebView::zarfAl(std::string_view metin, std::string_view ustKoken, bool yansit) {
    auto z = zarfCoz(metin);
    if (!z) {
        teshis("invalid RPC message: " + z.error().metin);
        return;
    }
    // The sender's origin is what its own document said when it sent the message; the
    // top-level document may have changed since, and then neither is answered.
    if (kendindenMi(z->koken, ustKoken, z->koken)) isle(z->ileti, z->jeton);
    if (yansit) iletiYansit(z->jeton, z->ileti);
}

}  // namespace zelka
