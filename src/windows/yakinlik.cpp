/*
 * Keeps one JSON object of zoom levels by origin, read with veriOku and rewritten whole with
 * veriYaz. Loading and saving apply the same two checks, that the window's rules own the origin
 * and that the level lies above 0 and up to 10, so a stored entry that fails either is left out of
 * the result.
 */
#include "windows/yakinlik.hpp"

#include <cmath>

#include "local/depo.hpp"

namespace zelka {

namespace {

constexpr double EN_BUYUK = 10;

nlohmann::json okunan() {
    // With exceptions off, unreadable text gives a discarded value, which is no object and so
    // counts as empty.
    auto j = nlohmann::json::parse(veriOku(YAKINLIK_BELGESI), nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

bool gecerli(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0 && v.get<double>() <= EN_BUYUK;
}

}  // namespace

nlohmann::json kayitliYakinliklar(const SayfaKurallari& kurallar) {
    nlohmann::json r = nlohmann::json::object();
    const nlohmann::json hepsi = okunan();
    for (const auto& [koken, duzey] : hepsi.items())
        if (kurallar.sahip(koken) && gecerli(duzey)) r[koken] = duzey;
    return r;
}

bool yakinlikKaydet(const SayfaKurallari& kurallar, const std::string& koken, double duzey) {
    if (!kurallar.sahip(koken) || !gecerli(duzey)) return false;
    nlohmann::json j = okunan();
    // Setting 1.5 over a stored 1.5 succeeds without touching the disk.
    if (j.contains(koken) && j[koken] == duzey) return true;
    j[koken] = duzey;
    return veriYaz(YAKINLIK_BELGESI, j.dump());
}

std::string enjekteBetigi(std::string_view sablon, const nlohmann::json& yakinliklar) {
    // Keys are the window's own origins and values numbers (kayitliYakinliklar): nothing in
    // the text can end the script.
    constexpr std::string_view YER = "/*{{YAKINLIK}}*/ {}";
    std::string s(sablon);
    if (const size_t i = s.find(YER); i != std::string::npos) s.replace(i, YER.size(), yakinliklar.dump());
    return s;
}

}  // namespace zelka
