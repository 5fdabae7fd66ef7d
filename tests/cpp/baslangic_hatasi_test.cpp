// What a fatal start-up failure of the browser engine tells the developer and the user.
#include <gtest/gtest.h>

#include "shell/baslangic_hatasi.hpp"

using namespace zelka;

namespace {
constexpr const char* KLASOR = R"(C:\Users\Ayşe\AppData\Local\ZELKA\Veri\wv2)";
constexpr const char* ADRES = "https://go.microsoft.com/fwlink/p/?LinkId=2124703";
}  // namespace

TEST(BaslangicHatasi, SonucKodununAilesi) {
    const std::pair<uint32_t, HataAilesi> durumlar[] = {
        {0x80070005u, HataAilesi::ErisimYok},                                          // E_ACCESSDENIED
        {0x80070002u, HataAilesi::Bulunamadi},                                         // no runtime found
        {0x80070003u, HataAilesi::Bulunamadi}, {0x8007064Eu, HataAilesi::Bulunamadi},  // the runtime was uninstalled
        {0x80004005u, HataAilesi::Diger},                                              // E_FAIL
        {0x80004004u, HataAilesi::Diger},                                              // E_ABORT
        {0x8007139Fu, HataAilesi::Diger},                                              // ERROR_INVALID_STATE
        {0x00000005u, HataAilesi::Diger},  // a bare Win32 code is no HRESULT of that family
        {0x80040005u, HataAilesi::Diger},  // another facility's 5
        {0x80070102u, HataAilesi::Diger},  // low byte 2 of a larger code
    };
    for (const auto& [hr, aile] : durumlar) EXPECT_EQ(hataAilesi(hr), aile) << std::hex << hr;
}

TEST(BaslangicHatasi, TeshisSatiriIngilizceVeSekizHane) {
    EXPECT_EQ(baslangicTeshisi(BaslangicAdimi::Ortam, 0x80070005u), "Creating environment failed with 80070005");
    EXPECT_EQ(baslangicTeshisi(BaslangicAdimi::Denetleyici, 0x1u), "Creating controller failed with 00000001");
}

TEST(BaslangicHatasi, KullaniciyaAilesineGoreCare) {
    // Access denied: the profile folder, named, is what the user can look at.
    EXPECT_EQ(baslangicHataMetni(BaslangicAdimi::Ortam, 0x80070005u, KLASOR, ADRES),
              "Program penceresi açılamadı: Windows, tarayıcı verilerinin tutulduğu klasöre erişimi reddetti.\n\n"
              "C:\\Users\\Ayşe\\AppData\\Local\\ZELKA\\Veri\\wv2\n\n"
              "Bu klasörün ve üstündeki klasörlerin sizin kullanıcı hesabınıza ait ve yazılabilir olduğundan emin "
              "olun (salt okunur ya da başka bir hesaba ait olmamalı), sonra programı yeniden açın.");
    // Not found: the runtime, and where it comes from.
    const std::string bulunamadi =
        "Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:\n"
        "https://go.microsoft.com/fwlink/p/?LinkId=2124703\n\n"
        "Çalışma zamanı kurulu görünüyorsa bozulmuş olabilir: aynı adresten yeniden kurun.";
    EXPECT_EQ(baslangicHataMetni(BaslangicAdimi::Ortam, 0x80070002u, KLASOR, ADRES), bulunamadi);
    EXPECT_EQ(baslangicHataMetni(BaslangicAdimi::Denetleyici, 0x80070002u, KLASOR, ADRES), bulunamadi);
    // Anything else: what to try, and the code as a detail.
    EXPECT_EQ(baslangicHataMetni(BaslangicAdimi::Denetleyici, 0x80004004u, KLASOR, ADRES),
              "Program penceresi açılamadı: Microsoft Edge WebView2 çalışma zamanı başlatılamadı.\n\n"
              "Bilgisayarı yeniden başlatıp programı yeniden açın. Sorun sürerse çalışma zamanını yeniden kurun:\n"
              "https://go.microsoft.com/fwlink/p/?LinkId=2124703\n\n"
              "Ayrıntı: tarayıcı denetimi oluşturulamadı, hata kodu 0x80004004.");
    EXPECT_NE(baslangicHataMetni(BaslangicAdimi::Ortam, 0x80004005u, KLASOR, ADRES)
                  .find("Ayrıntı: tarayıcı ortamı kurulamadı, hata kodu 0x80004005."),
              std::string::npos);
}
