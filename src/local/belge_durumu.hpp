#pragma once
// What the pages need to know about a stored document besides its text: whether it changed
// since they last read it, whether it can be read at all, and a way to keep an unreadable
// one aside, byte for byte, before a later save replaces it.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace zelka {

struct BelgeBilgisi {
    // Size and modification time of the ".json" file; empty when there is none. Every save
    // puts a new file in place, so a different text has a different stamp.
    std::string damga;
    std::uint64_t boyut = 0;
    // Whether the file is valid UTF-8; only looked at when asked, since it means reading it.
    bool utf8 = true;
};

BelgeBilgisi belgeBilgisi(std::string_view ad, bool utf8Denetle);

// Keeps the document's current file under the name ad + "-bozuk-" + date and time (a valid
// document name, numbered when taken) and gives that name; empty when nothing was kept.
// With a stamp, only the file that has this stamp is kept: one written since is not the one
// the page found unreadable. A file already kept with the same bytes is not kept twice: its
// name is given again.
std::string belgeyiAyir(std::string_view ad, std::string_view damga, std::time_t simdi);

// The aside name for a moment in local time, before numbering: "urunler-bozuk-20261215-1125".
std::string ayriAd(std::string_view ad, const std::tm& yerel);

}  // namespace zelka
