#include "shell/izin.hpp"

namespace zelka {

namespace {

std::string_view istek(Izin izin) {
    switch (izin) {
        case Izin::Konum:
            return "konumunuzu öğrenmek";
        case Izin::Bildirim:
            return "size bildirim göstermek";
        case Izin::Kamera:
            return "kameranızı kullanmak";
        case Izin::Mikrofon:
            return "mikrofonunuzu kullanmak";
        case Izin::KameraVeMikrofon:
            return "kameranızı ve mikrofonunuzu kullanmak";
        case Izin::EkranPaylasimi:
            return "ekranınızı paylaşmak";
        case Izin::FareKilidi:
            return "fare imlecini gizleyip sayfaya bağlamak";
        case Izin::AygitListesi:
            return "bilgisayarınızdaki kamera ve mikrofonların listesini görmek";
        case Izin::KorumaliIcerik:
            return "korumalı (DRM) içerik oynatmak";
        case Izin::CerezErisimi:
        case Izin::PanoOkuma:
            return "";
    }
    return "";
}

}  // namespace

std::string izinSorusu(std::string_view site, Izin izin, std::string_view ustSite) {
    if (izin == Izin::PanoOkuma)
        return std::string(ustSite) + " sayfası ya da içindeki bir çerçeve (" + std::string(site) +
               ") panodaki metni okumak istiyor.\n\nİzin verilsin mi?";
    std::string s(site);
    s += " sitesi ";
    if (izin == Izin::CerezErisimi) {
        s += ustSite;
        s += " içinde kendi çerezlerini ve site verilerini kullanmak";
    } else {
        s += istek(izin);
    }
    s += " istiyor.\n\nİzin verilsin mi?";
    return s;
}

}  // namespace zelka
