// The error page: the failed address and the engine's reason reach the page as text only,
// whatever they hold.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "temel/gomulu.hpp"
#include "shell/hata_sayfasi.hpp"

using namespace zelka;

// The template's whole output is compared, so a value in the wrong place fails as surely as an
// unescaped one. The second case turns &, <, >, ' and " into entities, while the Turkish letter in
// "tırnak" passes unchanged.
TEST(HataSayfasi, AddressAndReasonAreWrittenAsText) {
    struct Durum {
        std::string adres, ayrinti, beklenenAdres, beklenenAyrinti;
    } durumlar[] = {
        {"http://orben.localhost:18473/", "Connection refused", "http://orben.localhost:18473/", "Connection refused"},
        {"https://x.test/?a=1&b=<script>alert('x')</script>", "\"tırnak\"",
         "https://x.test/?a=1&amp;b=&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;", "&quot;tırnak&quot;"},
        // A placeholder in the address is text too: it is never filled in again.
        {"https://x.test/{{AYRINTI}}", "{{ADRES}}{{BASLIK}}", "https://x.test/{{AYRINTI}}", "{{ADRES}}{{BASLIK}}"},
    };
    // Each of the four placeholders stands here once. In the third case the reason itself reads
    // {{ADRES}}{{BASLIK}}, so filling the template by repeated replacement over the growing text
    // would put the address and heading into it.
    const std::string sablon = "<title>{{BASLIK}}</title><div>{{ADRES}}</div><p>{{ACIKLAMA}}</p><p>{{AYRINTI}}</p>";
    for (const auto& c : durumlar) {
        // The kind of failure is the same in each case, so the heading and explanation are
        // constant and only the two outside texts vary.
        EXPECT_EQ(hataSayfasi(sablon, c.adres, YuklemeHatasi::Reddedildi, c.ayrinti),
                  "<title>Sunucu bağlantıyı kabul etmedi</title><div>" + c.beklenenAdres +
                      "</div><p>Sunucu şu anda çalışmıyor ya da bakımda olabilir. Biraz sonra yeniden deneyin.</p><p>" +
                      c.beklenenAyrinti + "</p>")
            << c.adres;
    }
}

TEST(HataSayfasi, EachKindOfFailureHasItsOwnTurkishHeadingAndExplanation) {
    const YuklemeHatasi turler[] = {YuklemeHatasi::BaglantiYok, YuklemeHatasi::AdBulunamadi, YuklemeHatasi::Reddedildi,
                                    YuklemeHatasi::ZamanAsimi,  YuklemeHatasi::Sertifika,    YuklemeHatasi::Diger};
    // Views compare by their characters, so two kinds sharing a wording collapse into one entry.
    // The sets outlive each `a`, so the texts must not be owned by the returned value.
    std::set<std::string_view> basliklar, aciklamalar;
    for (const auto t : turler) {
        const auto a = hataAciklamasi(t);
        EXPECT_FALSE(a.baslik.empty());
        // The size is in bytes, and a Turkish letter such as ş takes two in UTF-8.
        EXPECT_GT(a.aciklama.size(), 40u);
        basliklar.insert(a.baslik);
        aciklamalar.insert(a.aciklama);
    }
    // Six kinds must leave six entries. A new kind has to be added to `turler` by hand to be
    // covered.
    EXPECT_EQ(basliklar.size(), std::size(turler));
    EXPECT_EQ(aciklamalar.size(), std::size(turler));
    EXPECT_EQ(hataAciklamasi(YuklemeHatasi::AdBulunamadi).baslik, "Sunucu bulunamadı");
    EXPECT_EQ(hataAciklamasi(YuklemeHatasi::Sertifika).baslik, "Güvenli bağlantı kurulamadı");
    EXPECT_EQ(hataAciklamasi(YuklemeHatasi::Diger).baslik, "Sunucuya ulaşılamadı");
}

TEST(HataSayfasi, TheCarriedTemplateIsTurkishWithItsRetryButton) {
    const auto sablon = gomulu::dosya("hata.html");
    // The template is dereferenced next, so a missing one must end the test here.
    ASSERT_TRUE(sablon);
    const std::string sayfa =
        hataSayfasi(*sablon, "https://orben.zelka.example/", YuklemeHatasi::AdBulunamadi, "Error resolving host");
    EXPECT_NE(sayfa.find("<title>Sunucu bulunamadı</title>"), std::string::npos);
    EXPECT_NE(sayfa.find("<h1>Sunucu bulunamadı</h1>"), std::string::npos);
    EXPECT_NE(sayfa.find(std::string(hataAciklamasi(YuklemeHatasi::AdBulunamadi).aciklama)), std::string::npos);
    EXPECT_NE(sayfa.find(">Yeniden dene</button>"), std::string::npos);
    EXPECT_NE(sayfa.find("https://orben.zelka.example/"), std::string::npos);
    EXPECT_NE(sayfa.find("Error resolving host"), std::string::npos) << "the engine's text as a detail";
    // Neither the address nor the reason holds braces here, so any left would be a placeholder of
    // the template that nothing filled.
    EXPECT_EQ(sayfa.find("{{"), std::string::npos);
}

// yukleniyor announces a failed address with its heading, and geldi reports which address the
// window then shows. Only the two together, for the same address, make an error page.
TEST(HataSayfasiIzi, ADownloadFromTheErrorPagesRetryIsKnownAsSuch) {
    HataSayfasiIzi iz;
    const std::string adres = "http://orben.localhost:18473/ek/rapor.pdf";
    EXPECT_FALSE(iz.indirmeHatadan(adres)) << "nothing failed yet";
    // The address failed: the error page stands there, with its heading.
    iz.yukleniyor(adres, "Sunucu bulunamadı");
    // The arrival matches the announced address, so the error page counts as shown from here on.
    iz.geldi(adres);
    EXPECT_TRUE(iz.indirmeHatadan(adres));
    EXPECT_TRUE(iz.hataSayfasinda());
    EXPECT_EQ(iz.baslik(), "Sunucu bulunamadı");
    EXPECT_FALSE(iz.indirmeHatadan("http://orben.localhost:18473/baska.pdf")) << "a link of another page";
    // Another page comes: the error page is gone.
    iz.geldi("http://orben.localhost:18473/");
    EXPECT_FALSE(iz.indirmeHatadan(adres));
    EXPECT_FALSE(iz.hataSayfasinda());
    EXPECT_EQ(iz.baslik(), "");
    // An address that failed but whose error page another commit overtook is no error page.
    iz.yukleniyor(adres, "Sunucu bağlantıyı kabul etmedi");
    // An arrival at another address also uses up the announced failure. If it stayed pending, the
    // arrival at `adres` below would be taken for the error page.
    iz.geldi("http://orben.localhost:18473/");
    EXPECT_FALSE(iz.indirmeHatadan(adres));
    iz.geldi(adres);
    EXPECT_FALSE(iz.indirmeHatadan(adres)) << "the page at that address is a real one now";
}
