#pragma once
// The zoom level of each of a window's own origins, kept by the program too. A page stores
// its level in its own storage when it changes, but the engine writes that storage to disk
// a moment later: a level changed just before the process ends (a log-out sends SIGTERM to
// every process at once) was lost. The injected script also hands each change of an own
// page to the program (zkYakinlik), which writes it at once, and gets the levels kept so far
// when its window opens.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/sayfa_kurallari.hpp"

namespace zelka {

// The document in the data folder that holds the levels: {"origin": level, ...}.
inline constexpr std::string_view YAKINLIK_BELGESI = "yakinlik";

// The levels kept for the window's own origins; an unreadable document keeps none.
nlohmann::json kayitliYakinliklar(const SayfaKurallari& kurallar);

// Keeps the level of an own origin; false for a foreign origin, a level that is no zoom
// (not above 0, above 10, not a number) or a failed write. Other origins' levels stay.
bool yakinlikKaydet(const SayfaKurallari& kurallar, const std::string& koken, double duzey);

// The injected script with the kept levels written into it, where it holds the placeholder
// "/*{{YAKINLIK}}*/ {}" (a valid empty object when nothing is filled in). The levels are
// constants of the script: no page sees them.
std::string enjekteBetigi(std::string_view sablon, const nlohmann::json& yakinliklar);

}  // namespace zelka
