#include "shell/zarf.hpp"

#include <nlohmann/json.hpp>

namespace zelka {

namespace {

// Far above any origin; far below what would make the diagnostic or a comparison costly.
constexpr size_t EN_UZUN_KOKEN = 2048;

bool jetonGecerli(std::string_view j) {
    if (j.size() < 16 || j.size() > 64) return false;
    for (char c : j)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Reads the envelope as it streams by, without building a document of it: every message of
// a page passes here. Each of the three keys at most once; a value that is not a string
// (null for the message) is only noted, so that the checks below name what is wrong.
class ZarfOkuyucu final : public nlohmann::json_sax<nlohmann::json> {
public:
    enum Tur : unsigned char { Yok, Metin, Bos, Baska };
    struct Alan {
        Tur tur = Yok;
        std::string deger;
    };
    Alan j, k, m;
    bool bicimli = true;  // an object of those three keys and nothing else

    bool null() override { return deger(Bos, nullptr); }
    bool boolean(bool) override { return deger(Baska, nullptr); }
    bool number_integer(number_integer_t) override { return deger(Baska, nullptr); }
    bool number_unsigned(number_unsigned_t) override { return deger(Baska, nullptr); }
    bool number_float(number_float_t, const string_t&) override { return deger(Baska, nullptr); }
    bool string(string_t& s) override { return deger(Metin, &s); }
    bool binary(binary_t&) override { return deger(Baska, nullptr); }
    bool start_object(std::size_t) override { return ac(); }
    bool start_array(std::size_t) override {
        if (derinlik_ == 0) return bicimli = false;
        return ac();
    }
    bool end_object() override { return kapa(); }
    bool end_array() override { return kapa(); }
    bool key(string_t& ad) override {
        if (derinlik_ != 1) return true;
        alan_ = ad == "j" ? &j : ad == "k" ? &k : ad == "m" ? &m : nullptr;
        if (!alan_ || alan_->tur != Yok) bicimli = false;
        return bicimli;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool deger(Tur t, std::string* s) {
        if (derinlik_ == 0) return bicimli = false;
        if (derinlik_ == 1) {
            alan_->tur = t;
            if (s) alan_->deger = std::move(*s);
        }
        return true;
    }
    bool ac() {
        if (derinlik_ == 1) alan_->tur = Baska;
        ++derinlik_;
        return true;
    }
    bool kapa() {
        --derinlik_;
        return true;
    }
    int derinlik_ = 0;
    Alan* alan_ = nullptr;
};

}  // namespace

Sonuc<Zarf> zarfCoz(std::string_view metin) {
    ZarfOkuyucu o;
    if (!nlohmann::json::sax_parse(metin, &o) || !o.bicimli) return hata("not an envelope");
    if (o.j.tur == ZarfOkuyucu::Yok || o.k.tur == ZarfOkuyucu::Yok || o.m.tur == ZarfOkuyucu::Yok)
        return hata("not an envelope");
    if (o.j.tur != ZarfOkuyucu::Metin || !jetonGecerli(o.j.deger)) return hata("envelope without a valid secret");
    if (o.k.tur != ZarfOkuyucu::Metin || o.k.deger.size() > EN_UZUN_KOKEN)
        return hata("envelope without a valid origin");
    if (o.m.tur != ZarfOkuyucu::Metin && o.m.tur != ZarfOkuyucu::Bos) return hata("envelope without a message text");
    return Zarf{std::move(o.j.deger), std::move(o.k.deger), std::move(o.m.deger)};
}

std::string zarfYaz(const Zarf& z) {
    nlohmann::json j{{"j", z.jeton}, {"k", z.koken}, {"m", z.ileti}};
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zelka
