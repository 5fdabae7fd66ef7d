#pragma once
// What a page may ask of the user beyond its own content, and the question put to the user.
#include <string>
#include <string_view>

namespace zelka {

enum class Izin {
    Konum,
    Bildirim,
    Kamera,
    Mikrofon,
    KameraVeMikrofon,
    EkranPaylasimi,
    FareKilidi,
    AygitListesi,
    KorumaliIcerik,
    CerezErisimi,
};

// The question naming the site and what it asks for. `ustSite` is the site the page is
// shown inside, which only the cookie question names.
std::string izinSorusu(std::string_view site, Izin izin, std::string_view ustSite = {});

}  // namespace zelka
