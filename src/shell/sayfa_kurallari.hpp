#pragma once
// What a window lets its pages do. The window's owner fills these rules before the first
// page; the backend asks them whenever a page wants something of the window.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelka {

struct SayfaKurallari {
    // Origins whose top-level documents the bridge answers and may read the clipboard.
    std::vector<std::string> kokenler;
    // The embedded page's name ("baslatici", "tarsel"): the window then shows that page
    // and navigates nowhere else. Empty for a window of web pages.
    std::string gomulu;
    // The window's name in the questions it asks the user.
    std::string ad;
    // The window's first address (its application's): the way back from a foreign page.
    std::string baslangic;
    // Hands an address to the system's default handler (the owner filters and paces it).
    std::function<void(const std::string&)> disariAc;
    // Opens a file the window saved (a download) with the desktop's handler, and shows it
    // in the file manager; paced like addresses.
    std::function<void(const std::string&)> dosyaAc;
    std::function<void(const std::string&)> klasordeGoster;
    // Whether text the user types in the window's pages is checked for spelling: web
    // applications are written in; the program's own pages need none.
    bool yazimDenetimi = false;

    bool sahip(std::string_view koken) const;
    // The origin of a top-level document that an engine names only by its address: the
    // address's own. An engine that loads the embedded page from its text names that page
    // "about:blank"; in such a window the blank address is the page. A blank top-level
    // document reached any other way holds only the window's own start-up scripts: the page
    // that went there is gone with its scripts.
    std::string belgeKokeni(std::string_view adres) const;
    // Whether the top-level document at the address is one of the window's own.
    bool kendiBelgesi(std::string_view adres) const { return sahip(belgeKokeni(adres)); }
    // Whether a frame of the window may load the address. The engine does not tell the
    // window's own frame from the frames inside its page, so the rule holds for both.
    bool gezinebilir(std::string_view adres) const;
    // A page asks for a new window at the address, during a user's action: own pages open
    // in this window (true: the caller loads it here), anything else leaves for the default
    // handler.
    bool yeniPencere(const std::string& adres) const;
    // The host to name while the top-level document at the address is not one of the
    // window's own, so that a foreign page cannot pass for the application: nothing for own
    // documents, for blank ones (which hold nothing of the page that went there) and in an
    // embedded page's window (which shows nothing else). A foreign address without a host
    // is named by its scheme ("data:").
    std::optional<std::string> yabanciKonak(std::string_view adres) const;
};

}  // namespace zelka
