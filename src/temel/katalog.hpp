#pragma once
// The two catalogues the program knows, and the display names of its editions.
#include <string>
#include <string_view>
#include <vector>

namespace zelka {

struct uygulama {
    std::string Anahtar;
    std::string Ad;
    std::string Aciklama;
    std::string Adres;
    std::string Grup;
};

// Web applications, in the launcher's order.
const std::vector<uygulama>& uygulamalar();
// Offline programs carried in the executable.
const std::vector<uygulama>& yerelProgramlar();

// Exact-key lookup, first match in catalogue order; nullptr when absent.
const uygulama* bul(const std::vector<uygulama>& katalog, std::string_view anahtar);

// The display name: the edition name when the key has one, else the catalogue name.
std::string gorunenAd(const uygulama& e);

// Start address of a web application under the vendor domain (build settings).
std::string uygulamaAdresi(std::string_view anahtar);

}  // namespace zelka
