#include "shell/zarf.hpp"

#include <nlohmann/json.hpp>

namespace zelka {

namespace {

// Far above any origin; far below what would make the diagnostic or a comparison costly.
constexpr size_t EN_UZUN_KOKEN = 2048;

bool jetonGecerli(std::string_view j) {
    if (j.size() < 16 || j.size() > 64) return false;
    for (char c : j)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

Sonuc<Zarf> zarfCoz(std::string_view metin) {
    nlohmann::json j = nlohmann::json::parse(metin, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return hata("not an envelope");
    if (j.size() != 3 || !j.contains("j") || !j.contains("k") || !j.contains("m")) return hata("not an envelope");
    const auto& jeton = j["j"];
    const auto& koken = j["k"];
    const auto& ileti = j["m"];
    if (!jeton.is_string() || !jetonGecerli(jeton.get_ref<const std::string&>())) return hata("envelope without a valid secret");
    if (!koken.is_string() || koken.get_ref<const std::string&>().size() > EN_UZUN_KOKEN)
        return hata("envelope without a valid origin");
    if (!ileti.is_string() && !ileti.is_null()) return hata("envelope without a message text");
    Zarf z{jeton.get<std::string>(), koken.get<std::string>(), ileti.is_null() ? std::string() : ileti.get<std::string>()};
    return z;
}

std::string zarfYaz(const Zarf& z) {
    nlohmann::json j{{"j", z.jeton}, {"k", z.koken}, {"m", z.ileti}};
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zelka
