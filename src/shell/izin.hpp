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
    PanoOkuma,
};

// The question naming the site and what it asks for. `ustSite` is the site the page is
// shown inside, which the cookie and clipboard questions name. The engine does not say
// which frame reads the clipboard: that question names the page and the frame of `site`.
std::string izinSorusu(std::string_view site, Izin izin, std::string_view ustSite = {});

}  // namespace zelka
