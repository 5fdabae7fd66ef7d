// Origins as documents report them, and the addresses of the embedded pages.
#include <gtest/gtest.h>

#include "shell/koken.hpp"

using namespace zelka;

TEST(Koken, OfAddresses) {
    struct {
        const char* adres;
        const char* koken;
    } durumlar[] = {
        {"http://orben.localhost:18512/", "http://orben.localhost:18512"},
        {"http://orben.localhost:18512", "http://orben.localhost:18512"},
        {"HTTPS://Orben.Zelka.Example/admin?x#y", "https://orben.zelka.example"},
        {"https://zelka.example:443/admin", "https://zelka.example"},
        {"http://zelka.example:80/", "http://zelka.example"},
        {"http://zelka.example:0080/", "http://zelka.example"},
        {"http://zelka.example:443/", "http://zelka.example:443"},
        {"https://kullanici:sifre@zelka.example/", "https://zelka.example"},
        {"http://[::1]:8080/a", "http://[::1]:8080"},
        {"zelka://tarsel/", "zelka://tarsel"},
        {"zelka://tarsel#bolum", "zelka://tarsel"},
        {"data:text/html,x", ""},
        {"about:blank", ""},
        {"/goreli/yol", ""},
        {"http:///yol", ""},
        {"http://a b/", ""},
        {"http://zelka.example:8o/", ""},
        {"http://[::1/", ""},
    };
    for (const auto& c : durumlar) EXPECT_EQ(adresKokeni(c.adres), c.koken) << c.adres;
}

TEST(Koken, OfSchemeHostAndPort) {
    EXPECT_EQ(kokenMetni("HTTP", "Orben.Localhost", "18512"), "http://orben.localhost:18512");
    EXPECT_EQ(kokenMetni("https", "zelka.example", ""), "https://zelka.example");
    EXPECT_EQ(kokenMetni("https", "zelka.example", "443"), "https://zelka.example");
}

TEST(Koken, EachEmbeddedPageHasAHostOfItsOwn) {
    EXPECT_EQ(gomuluAdres("tarsel"), "zelka://tarsel/");
    EXPECT_EQ(gomuluKoken("baslatici"), "zelka://baslatici");
    EXPECT_EQ(adresKokeni(gomuluAdres("velto")), gomuluKoken("velto"));
    EXPECT_NE(gomuluKoken("tarsel"), gomuluKoken("velto"));
}

TEST(Koken, HostOfAddresses) {
    EXPECT_EQ(adresKonagi("http://Yabanci.Localhost:18473/giris"), "yabanci.localhost");
    EXPECT_EQ(adresKonagi("https://kullanici:sifre@zelka.example/"), "zelka.example");
    EXPECT_EQ(adresKonagi("http://[::1]:8080/a"), "[::1]");
    EXPECT_EQ(adresKonagi("http://[::1]/a"), "[::1]");
    EXPECT_EQ(adresKonagi("zelka://tarsel/"), "tarsel");
    EXPECT_EQ(adresKonagi("data:text/html,x"), "");
    EXPECT_EQ(adresKonagi("/goreli"), "");
}
