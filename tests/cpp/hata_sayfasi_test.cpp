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
