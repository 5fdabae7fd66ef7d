#include "install/kurulum.hpp"

namespace zelka {

// Placeholders until installation lands.
Sonuc<std::filesystem::path> kur(const std::vector<std::string>&) { return hata("kurulum henüz hazır değil"); }
void kaldir() {}
Sonuc<std::filesystem::path> tekilKur(const uygulama&) { return hata("kurulum henüz hazır değil"); }
void tekilKaldir(const uygulama&) {}

}  // namespace zelka
