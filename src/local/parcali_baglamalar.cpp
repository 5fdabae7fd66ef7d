#include "local/parcali_baglamalar.hpp"

#include <cstdint>

#include "shell/sonra_baglama.hpp"

namespace zelka {

void parcaliBaglamalar(WebView& w, ParcaliDepo& depo) {
    using Yanit = WebView::Yanit;
    (void)w.BindSonra("zkVeriAc",
                      kopru::sonra<std::string, std::string>([&depo](std::string ad, std::string bilinen, Yanit y) {
                          depo.ac(std::move(ad), std::move(bilinen), [y](ParcaliDepo::Acilis a) {
                              y(kopru::json{{"ozet", a.ozet},
                                            {"damga", a.damga},
                                            {"boyut", a.boyut},
                                            {"utf8", a.utf8},
                                            {"oturum", a.oturum},
                                            {"ayni", a.ayni}});
                          });
                      }));
    (void)w.BindSonra("zkVeriParca", kopru::sonra<std::uint64_t>([&depo](std::uint64_t oturum, Yanit y) {
                          depo.parca(oturum, [y](std::optional<std::string> p) {
                              y(p ? kopru::json(std::move(*p)) : kopru::json(nullptr));
                          });
                      }));
    (void)w.BindSonra("zkVeriYazAc", kopru::sonra<std::string>([&depo](std::string ad, Yanit y) {
                          depo.yazAc(std::move(ad), [y](std::uint64_t oturum) { y(kopru::json(oturum)); });
                      }));
    (void)w.BindSonra("zkVeriYazParca", kopru::sonra<std::uint64_t, std::string>([&depo](std::uint64_t oturum,
                                                                                         std::string metin, Yanit y) {
                          depo.yazParca(oturum, std::move(metin), [y](bool iyi) { y(kopru::json(iyi)); });
                      }));
    (void)w.BindSonra(
        "zkVeriYazBitir", kopru::sonra<std::uint64_t>([&depo](std::uint64_t oturum, Yanit y) {
            depo.yazBitir(oturum, [y](ParcaliDepo::Yazim r) { y(kopru::json{{"tamam", r.tamam}, {"ozet", r.ozet}}); });
        }));
    (void)w.BindSonra(
        "zkVeriYazBitirEger",
        kopru::sonra<std::uint64_t, std::string>([&depo](std::uint64_t oturum, std::string beklenen, Yanit y) {
            depo.yazBitirEger(oturum, std::move(beklenen), [y](ParcaliDepo::Yazim r) {
                y(kopru::json{{"tamam", r.tamam}, {"ozet", r.ozet}, {"degisti", r.degisti}});
            });
        }));
    (void)w.Bind("zkVeriYazIptal", [&depo](std::uint64_t oturum) { depo.yazIptal(oturum); });
}

}  // namespace zelka
