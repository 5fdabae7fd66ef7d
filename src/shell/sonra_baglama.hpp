#pragma once
// Adapts a callable that answers later (with a WebView::Yanit) to a binding of
// WebView::BindSonra: its arguments decode as the bridge decodes every binding's, and a
// mismatch is rejected the same way.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "shell/kopru.hpp"
#include "shell/webview.hpp"

namespace zelka::kopru {

namespace ic {

template <class... A, class F, std::size_t... I>
void sonraCagir(F& f, const std::vector<json>& p, WebView::Yanit yanit, std::index_sequence<I...>) {
    std::tuple<std::expected<A, std::string>...> d{ic::coz<A>(p[I])...};
    std::string hata;
    bool iyi = true;
    const auto bak = [&](const auto& e) {
        if (iyi && !e) {
            iyi = false;
            hata = e.error();
        }
    };
    (bak(std::get<I>(d)), ...);
    if (!iyi) return yanit(std::unexpected(hata));
    f(std::move(*std::get<I>(d))..., std::move(yanit));
}

}  // namespace ic

// Decodes the arguments as the bridge does for every binding and rejects a mismatch the
// same way; f gets them with the call's answer.
template <class... A, class F>
WebView::SonraBaglama sonra(F f) {
    return [f = std::move(f)](const std::vector<json>& p, WebView::Yanit yanit) mutable {
        if (p.size() != sizeof...(A)) return yanit(std::unexpected(std::string(ARGUMAN_UYUSMAZ)));
        ic::sonraCagir<A...>(f, p, std::move(yanit), std::index_sequence_for<A...>{});
    };
}

}  // namespace zelka::kopru
