// Installation requests on Linux. (Placeholder until installation lands.)
#include "platform/platform.hpp"

namespace zelka::platform {

std::string_view kisayolUzantisi() { return ".desktop"; }
Sonuc<void> kisayollarOlustur(const std::vector<Kisayol>&) { return hata("not built yet"); }
Sonuc<void> kaldirmaKaydiYaz(const KaldirmaKaydi&) { return hata("not built yet"); }
Sonuc<void> kaldirmaKaydiSil(const std::string&) { return hata("not built yet"); }
void gecikmeliSil(const fs::path&) {}

}  // namespace zelka::platform
