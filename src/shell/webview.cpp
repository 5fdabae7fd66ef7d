#include "shell/webview.hpp"

#include "shell/teshis.hpp"

namespace zelka {

Sonuc<void> WebView::BindHam(std::string ad, kopru::Baglama b) {
    {
        std::lock_guard<std::mutex> k(kilit_);
        baglamalar_[ad] = std::move(b);
    }
    Init(kopru::stubBetigi(ad));
    return {};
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

std::expected<kopru::json, std::string> WebView::cagir(const kopru::Istek& istek) {
    kopru::Baglama b;
    {
        std::lock_guard<std::mutex> k(kilit_);
        auto it = baglamalar_.find(istek.Method);
        if (it == baglamalar_.end()) return kopru::json(nullptr);
        b = it->second;
    }
    return b(istek.Params);
}

void WebView::mesajAl(std::string_view metin) {
    auto istek = kopru::istekCoz(metin);
    if (!istek) {
        teshis("invalid RPC message: " + istek.error().metin);
        return;
    }
    const int64_t id = istek->ID;
    auto sonuc = cagir(*istek);
    std::string betik = sonuc ? kopru::basariBetigi(id, kopru::kodla(*sonuc)) : kopru::hataBetigi(id, sonuc.error());
    Dispatch([this, betik = std::move(betik)] { Eval(betik); });
}

}  // namespace zelka
