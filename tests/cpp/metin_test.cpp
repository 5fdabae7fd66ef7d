// The window's text rules: trimming and addresses handed to the system.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "temel/utf8.hpp"
#include "windows/metin.hpp"

using namespace zelka;

TEST(Kirp, KeepsCharactersThatOnlyEndInSpaceBytes) {
    // "Ġ" (U+0120) ends in the byte 0xA0, which alone is no space.
    EXPECT_EQ(kirp("\xC4\xA0"), "\xC4\xA0");
    EXPECT_EQ(kirp(" a b "), "a b");
}

TEST(DisAdres, AcceptsOnlyTheFourSchemesOfAbsoluteAddresses) {
    struct {
        const char* adres;
        std::optional<std::string> sonuc;
    } durumlar[] = {
        {"https://ornek.com.tr/fatura?no=5#alt", "https://ornek.com.tr/fatura?no=5#alt"},
        {"http://ornek.com:8080/", "http://ornek.com:8080/"},
        {"HTTPS://Ornek.com/", "https://Ornek.com/"},
        {"mailto:destek@ornek.com", "mailto:destek@ornek.com"},
        {"tel:+902125550000", "tel:+902125550000"},
        {"TEL:+902125550000", "tel:+902125550000"},
        {"Mailto:a@b.c", "mailto:a@b.c"},
        {"http://[::1]:8080/a", "http://[::1]:8080/a"},
        {"https://kullanici@ornek.com/", "https://kullanici@ornek.com/"},
        {"https://ornek.com/a b", "https://ornek.com/a%20b"},
        {"https://ornek.com/çay?q=\"x\"", "https://ornek.com/%C3%A7ay?q=%22x%22"},
        {"ftp://ornek.com/dosya", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"/fatura/5", std::nullopt},
        {"fatura/5", std::nullopt},
        {"//ornek.com/x", std::nullopt},
        {"bir adres değil", std::nullopt},
        {"", std::nullopt},
        {"https:", std::nullopt},
        {"https://", std::nullopt},
        {"https:ornek.com", std::nullopt},
        {"https:///yol", std::nullopt},
        {"https://ornek com/", std::nullopt},
        {"https://ornek.com:80a/", std::nullopt},
        {"https://[::1/", std::nullopt},
        {"tel:", std::nullopt},
        {"https://ornek.com/\n", std::nullopt},
        {"https://ornek.com/a\tb", std::nullopt},
        {"https://ornek.com/\x7F", std::nullopt},
        {" https://ornek.com/", std::nullopt},
        {"https://ornek.com/%zz", std::nullopt},
        {"https://ornek.com/%4", std::nullopt},
        {"https://ornek.com/%41", "https://ornek.com/%41"},
        {"1http://ornek.com/", std::nullopt},
    };
    for (const auto& c : durumlar) EXPECT_EQ(disAdres(c.adres), c.sonuc) << c.adres;
    EXPECT_EQ(disAdres(std::string("https://ornek.com/\0x", 20)), std::nullopt) << "a NUL is a control character";
}

// Some mail clients attach the local file such a parameter names.
TEST(DisAdres, MailAddressesLoseTheirAttachmentParameters) {
    struct {
        const char* adres;
        const char* sonuc;
    } durumlar[] = {
        {"mailto:a@b.c?attach=/etc/passwd", "mailto:a@b.c"},
        {"mailto:a@b.c?subject=Fatura&attachment=file:///home/ayse/.ssh/id_rsa&body=Merhaba",
         "mailto:a@b.c?subject=Fatura&body=Merhaba"},
        {"mailto:a@b.c?ATTACH=x&Attachment=y&cc=d@e.f", "mailto:a@b.c?cc=d@e.f"},
        {"mailto:a@b.c?%61ttach=x&att%61chment=y", "mailto:a@b.c"},
        {"mailto:a@b.c?attach", "mailto:a@b.c"},
        {"mailto:a@b.c?%20attach%20=x", "mailto:a@b.c"},
        {"mailto:a@b.c?body=attach=x&subject=attachment", "mailto:a@b.c?body=attach=x&subject=attachment"},
        {"mailto:a@b.c?attachments=x&xattach=y", "mailto:a@b.c?attachments=x&xattach=y"},
        {"mailto:a@b.c?subject=a&&attach=x&", "mailto:a@b.c?subject=a"},
        {"mailto:?to=a@b.c&attach=x", "mailto:?to=a@b.c"},
        {"mailto:a@b.c?attach=x#yer", "mailto:a@b.c#yer"},
        // Only mail addresses: a web address keeps whatever it carries.
        {"https://ornek.com/?attach=x", "https://ornek.com/?attach=x"},
    };
    for (const auto& c : durumlar) EXPECT_EQ(disAdres(c.adres), std::optional<std::string>(c.sonuc)) << c.adres;
}
