// Whose text an error carries: a check's diagnostic or a text the user is shown, from the
// helpers through a pass-up, and in the places that make each kind.
#include <gtest/gtest.h>

#include <string>

#include "local/depo.hpp"
#include "shell/zarf.hpp"
#include "temel/hata.hpp"

using namespace zelka;

namespace {

Sonuc<int> adim(bool kullanici) {
    if (kullanici) return kullaniciHatasi("klasör belirlenemedi");
    return hata("not an envelope");
}

Sonuc<std::string> iletenAdim(bool kullanici) {
    const Sonuc<int> r = adim(kullanici);
    if (!r) return ilet(r);
    return std::to_string(*r);
}

}  // namespace

TEST(Hata, EachKindKeepsItsTextAndKindThroughAPassUp) {
    const struct {
        bool kullanici;
        std::string metin;
    } durumlar[] = {{true, "klasör belirlenemedi"}, {false, "not an envelope"}};
    for (const auto& d : durumlar) {
        const auto r = iletenAdim(d.kullanici);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error().metin, d.metin);
        EXPECT_EQ(r.error().kullaniciya(), d.kullanici) << d.metin;
    }
    EXPECT_FALSE(Hata{"bir metin"}.kullaniciya());  // a text of no stated kind is a diagnostic
}

TEST(Hata, ABadEnvelopeIsADiagnosticABadDocumentNameTheUsers) {
    const auto zarf = zarfCoz("{}");
    ASSERT_FALSE(zarf.has_value());
    EXPECT_FALSE(zarf.error().kullaniciya());

    const auto yol = veriYolu("Geçersiz Ad");
    ASSERT_FALSE(yol.has_value());
    EXPECT_EQ(yol.error().metin, "geçersiz ad");
    EXPECT_TRUE(yol.error().kullaniciya());
}
