#include "shell/webview.hpp"

#include "shell/teshis.hpp"

namespace zelka {

namespace {

// The parser quotes the text it stopped at, which for a page's message can be huge or
// not UTF-8 at all: the diagnostic keeps the start, with bytes that are no character
// written as U+FFFD.
std::string teshisMetni(std::string_view s) {
    constexpr size_t EN_COK = 400;
    std::string r;
    size_t i = 0;
    while (i < s.size() && r.size() < EN_COK) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool iyi = n > 0 && i + n <= s.size() && !(n == 2 && c < 0xC2);
        for (size_t k = 1; iyi && k < n; ++k) iyi = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (iyi) {
            r.append(s.substr(i, n));
            i += n;
        } else {
            r += "\xEF\xBF\xBD";
            ++i;
        }
    }
    if (i < s.size()) r += "…";
    return r;
}

}  // namespace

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
        teshis("invalid RPC message: " + teshisMetni(istek.error().metin));
        return;
    }
    const int64_t id = istek->ID;
    auto sonuc = cagir(*istek);
    std::string betik = sonuc ? kopru::basariBetigi(id, kopru::kodla(*sonuc)) : kopru::hataBetigi(id, sonuc.error());
    Dispatch([this, betik = std::move(betik)] { Eval(betik); });
}

}  // namespace zelka
