#pragma once
// The page a window shows in place of one whose server could not be reached.
#include <string>
#include <string_view>

namespace zelka {

// Text as it must appear in markup: &, <, >, " and ' escaped.
std::string htmlMetni(std::string_view metin);

// Why a page could not be loaded, as far as the user can do something about it.
enum class YuklemeHatasi {
    BaglantiYok,   // no network, or none that reaches the server
    AdBulunamadi,  // the server's name was not found
    Reddedildi,    // the server refused the connection
    ZamanAsimi,    // the server did not answer in time
    Sertifika,     // the secure connection's certificate could not be trusted
    Diger,
};

// The page's heading (also its title, so the window's caption) and its explanation.
struct HataAciklamasi {
    std::string_view baslik;
    std::string_view aciklama;
};
HataAciklamasi hataAciklamasi(YuklemeHatasi tur);

// The error page template with the failed address, the Turkish heading and explanation of
// the kind, and the engine's own text as a detail, all as text.
std::string hataSayfasi(std::string_view sablon, std::string_view adres, YuklemeHatasi tur, std::string_view ayrinti);

// Where the window shows its error page, learnt from its loads. The page stands at the
// address that failed, so that reloading it tries again; when the address turns out to be a
// download, the reload saves the file and loads no page, and the window would stay on the
// error page: it goes back to the page before it instead.
class HataSayfasiIzi {
public:
    // The error page, with its heading, is being loaded in place of the address.
    void yukleniyor(std::string adres, std::string baslik);
    // A top-level document was committed at the address: the error page, or another page.
    void geldi(std::string_view adres);
    // Whether the document shown is the error page: the program's own, whatever the address
    // it stands at, and captioned with its heading (its script cannot reach the program
    // from a foreign address).
    bool hataSayfasinda() const { return !gosterilen_.empty(); }
    const std::string& baslik() const { return baslik_; }
    // A download of the address started: whether it came from the error page standing there.
    bool indirmeHatadan(std::string_view indirmeAdresi) const;

private:
    std::string bekleyen_;
    std::string bekleyenBaslik_;
    std::string gosterilen_;
    std::string baslik_;
};

}  // namespace zelka
