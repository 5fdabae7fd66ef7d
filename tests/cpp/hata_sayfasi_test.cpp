// The error page: the failed address and the engine's reason reach the page as text only,
// whatever they hold.
#include <gtest/gtest.h>

#include <string>

#include "app/gomulu.hpp"
#include "windows/hata_sayfasi.hpp"

using namespace zelka;

TEST(HataSayfasi, AddressAndReasonAreWrittenAsText) {
    struct Durum {
        std::string adres, ayrinti, beklenenAdres, beklenenAyrinti;
    } durumlar[] = {
        {"http://orben.localhost:18473/", "Connection refused", "http://orben.localhost:18473/", "Connection refused"},
        {"https://x.test/?a=1&b=<script>alert('x')</script>", "\"tırnak\"",
         "https://x.test/?a=1&amp;b=&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;", "&quot;tırnak&quot;"},
        // A placeholder in the address is text too: it is never filled in again.
        {"https://x.test/{{AYRINTI}}", "{{ADRES}}", "https://x.test/{{AYRINTI}}", "{{ADRES}}"},
    };
    const std::string sablon = "<div>{{ADRES}}</div><p>{{AYRINTI}}</p>";
    for (const auto& c : durumlar) {
        EXPECT_EQ(hataSayfasi(sablon, c.adres, c.ayrinti),
                  "<div>" + c.beklenenAdres + "</div><p>" + c.beklenenAyrinti + "</p>")
            << c.adres;
    }
}

TEST(HataSayfasi, TheCarriedTemplateIsTurkishWithItsRetryButton) {
    const auto sablon = gomulu::dosya("hata.html");
    ASSERT_TRUE(sablon);
    const std::string sayfa = hataSayfasi(*sablon, "https://orben.zelka.example/", "ayrıntı");
    EXPECT_NE(sayfa.find("<title>Sunucuya ulaşılamadı</title>"), std::string::npos);
    EXPECT_NE(sayfa.find(">Yeniden dene</button>"), std::string::npos);
    EXPECT_NE(sayfa.find("https://orben.zelka.example/"), std::string::npos);
    EXPECT_EQ(sayfa.find("{{"), std::string::npos);
}

TEST(HataSayfasiIzi, ADownloadFromTheErrorPagesRetryIsKnownAsSuch) {
    HataSayfasiIzi iz;
    const std::string adres = "http://orben.localhost:18473/ek/rapor.pdf";
    EXPECT_FALSE(iz.indirmeHatadan(adres)) << "nothing failed yet";
    // The address failed: the error page stands there.
    iz.yukleniyor(adres);
    iz.geldi(adres);
    EXPECT_TRUE(iz.indirmeHatadan(adres));
    EXPECT_FALSE(iz.indirmeHatadan("http://orben.localhost:18473/baska.pdf")) << "a link of another page";
    // Another page comes: the error page is gone.
    iz.geldi("http://orben.localhost:18473/");
    EXPECT_FALSE(iz.indirmeHatadan(adres));
    // An address that failed but whose error page another commit overtook is no error page.
    iz.yukleniyor(adres);
    iz.geldi("http://orben.localhost:18473/");
    EXPECT_FALSE(iz.indirmeHatadan(adres));
    iz.geldi(adres);
    EXPECT_FALSE(iz.indirmeHatadan(adres)) << "the page at that address is a real one now";
}
