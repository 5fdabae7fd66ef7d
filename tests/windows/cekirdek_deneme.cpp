// A Windows program that links the portable core and opens no window: proof that the
// core builds for Windows, and a quick self-check runnable under Wine.
#include <cstdio>

#include "platform/klasorler.hpp"
#include "shell/kopru.hpp"
#include "temel/katalog.hpp"

int main() {
    using namespace zelka;
    int hatalar = 0;
    if (uygulamalar().size() != 11) ++hatalar;
    if (tekilDosya(*bul(uygulamalar(), "dorvik")) != "DORVIK.exe") ++hatalar;
    if (!kopru::istekCoz(R"({"id":1,"method":"m","params":[]})")) ++hatalar;
    std::printf("cekirdek_deneme: %s\n", hatalar ? "HATA" : "tamam");
    return hatalar;
}
