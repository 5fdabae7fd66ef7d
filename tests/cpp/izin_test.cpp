// The question a permission request puts to the user names the site and the permission.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/izin.hpp"

using namespace zelka;

TEST(IzinSorusu, NamesTheSiteAndWhatItAsksFor) {
    struct Durum {
        Izin izin;
        std::string beklenen;
    } durumlar[] = {
        {Izin::Konum, "orben.localhost sitesi konumunuzu öğrenmek istiyor.\n\nİzin verilsin mi?"},
        {Izin::Bildirim, "orben.localhost sitesi size bildirim göstermek istiyor.\n\nİzin verilsin mi?"},
        {Izin::KameraVeMikrofon,
         "orben.localhost sitesi kameranızı ve mikrofonunuzu kullanmak istiyor.\n\nİzin verilsin mi?"},
        {Izin::EkranPaylasimi, "orben.localhost sitesi ekranınızı paylaşmak istiyor.\n\nİzin verilsin mi?"},
    };
    for (const auto& c : durumlar) EXPECT_EQ(izinSorusu("orben.localhost", c.izin), c.beklenen);
    EXPECT_EQ(izinSorusu("reklam.test", Izin::CerezErisimi, "orben.localhost"),
              "reklam.test sitesi orben.localhost içinde kendi çerezlerini ve site verilerini kullanmak istiyor.\n\n"
              "İzin verilsin mi?");
    EXPECT_EQ(izinSorusu("reklam.test", Izin::PanoOkuma, "orben.localhost"),
              "orben.localhost sayfası ya da içindeki bir çerçeve (reklam.test) panodaki metni okumak istiyor.\n\n"
              "İzin verilsin mi?");
}

TEST(IzinSorusu, EveryPermissionHasItsOwnWording) {
    std::set<std::string> sorular;
    for (Izin i :
         {Izin::Konum, Izin::Bildirim, Izin::Kamera, Izin::Mikrofon, Izin::KameraVeMikrofon, Izin::EkranPaylasimi,
          Izin::FareKilidi, Izin::AygitListesi, Izin::KorumaliIcerik, Izin::CerezErisimi}) {
        const std::string s = izinSorusu("a.test", i, "b.test");
        EXPECT_TRUE(s.starts_with("a.test sitesi ")) << s;
        EXPECT_FALSE(s.starts_with("a.test sitesi  istiyor")) << s;
        sorular.insert(s);
    }
    EXPECT_EQ(sorular.size(), 10u);
}
