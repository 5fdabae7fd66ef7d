#pragma once
// The page a window shows in place of one whose server could not be reached.
#include <string>
#include <string_view>

namespace zelka {

// Text as it must appear in markup: &, <, >, " and ' escaped.
std::string htmlMetni(std::string_view metin);

// The error page template with the failed address and the engine's reason, both as text.
std::string hataSayfasi(std::string_view sablon, std::string_view adres, std::string_view ayrinti);

// Where the window shows its error page, learnt from its loads. The page stands at the
// address that failed, so that reloading it tries again; when the address turns out to be a
// download, the reload saves the file and loads no page, and the window would stay on the
// error page: it goes back to the page before it instead.
class HataSayfasiIzi {
public:
    // The error page is being loaded in place of the address.
    void yukleniyor(std::string adres);
    // A top-level document was committed at the address: the error page, or another page.
    void geldi(std::string_view adres);
    // A download of the address started: whether it came from the error page standing there.
    bool indirmeHatadan(std::string_view indirmeAdresi) const;

private:
    std::string bekleyen_;
    std::string gosterilen_;
};

}  // namespace zelka
