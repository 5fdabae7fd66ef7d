#include "local/parcali_baglamalar.hpp"

#include <cstdint>
#include <tuple>
#include <utility>

namespace zelka {

namespace {

template <class... A, class F, std::size_t... I>
void cozVeCagir(F& f, const std::vector<kopru::json>& p, WebView::Yanit yanit, std::index_sequence<I...>) {
    std::tuple<std::expected<A, std::string>...> d{kopru::ic::coz<A>(p[I])...};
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

// Decodes the arguments as the bridge does for every binding and rejects a mismatch the
// same way; f gets them with the call's answer.
template <class... A, class F>
WebView::SonraBaglama sonra(F f) {
    return [f = std::move(f)](const std::vector<kopru::json>& p, WebView::Yanit yanit) mutable {
        if (p.size() != sizeof...(A)) return yanit(std::unexpected(std::string(kopru::ARGUMAN_UYUSMAZ)));
        cozVeCagir<A...>(f, p, std::move(yanit), std::index_sequence_for<A...>{});
    };
}

}  // namespace

void parcaliBaglamalar(WebView& w, ParcaliDepo& depo) {
    using Yanit = WebView::Yanit;
    (void)w.BindSonra("zkVeriAc", sonra<std::string, std::string>([&depo](std::string ad, std::string bilinen, Yanit y) {
        depo.ac(std::move(ad), std::move(bilinen), [y](ParcaliDepo::Acilis a) {
            y(kopru::json{{"ozet", a.ozet},
                          {"damga", a.damga},
                          {"boyut", a.boyut},
                          {"utf8", a.utf8},
                          {"oturum", a.oturum},
                          {"ayni", a.ayni}});
        });
    }));
    (void)w.BindSonra("zkVeriParca", sonra<std::uint64_t>([&depo](std::uint64_t oturum, Yanit y) {
        depo.parca(oturum, [y](std::optional<std::string> p) { y(p ? kopru::json(std::move(*p)) : kopru::json(nullptr)); });
    }));
    (void)w.BindSonra("zkVeriYazAc", sonra<std::string>([&depo](std::string ad, Yanit y) {
        depo.yazAc(std::move(ad), [y](std::uint64_t oturum) { y(kopru::json(oturum)); });
    }));
    (void)w.BindSonra("zkVeriYazParca", sonra<std::uint64_t, std::string>([&depo](std::uint64_t oturum, std::string metin, Yanit y) {
        depo.yazParca(oturum, std::move(metin), [y](bool iyi) { y(kopru::json(iyi)); });
    }));
    (void)w.BindSonra("zkVeriYazBitir", sonra<std::uint64_t>([&depo](std::uint64_t oturum, Yanit y) {
        depo.yazBitir(oturum, [y](ParcaliDepo::Yazim r) { y(kopru::json{{"tamam", r.tamam}, {"ozet", r.ozet}}); });
    }));
    (void)w.Bind("zkVeriYazIptal", [&depo](std::uint64_t oturum) { depo.yazIptal(oturum); });
}

}  // namespace zelka
