#include "windows/metin.hpp"

#include <array>
#include <cctype>
#include <utility>

#include "shell/karakter.hpp"
#include "temel/utf8.hpp"

namespace zelka {

namespace {

bool asciiHarf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int onaltilik(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A mailto parameter's name as a mail client reads it: percent escapes decoded, in lower case.
std::string parametreAdi(std::string_view p) {
    std::string ad;
    const std::string_view ham = p.substr(0, p.find('='));
    for (size_t i = 0; i < ham.size(); ++i) {
        if (ham[i] == '%' && i + 2 < ham.size() && onaltilik(ham[i + 1]) >= 0 && onaltilik(ham[i + 2]) >= 0) {
            ad += static_cast<char>(onaltilik(ham[i + 1]) * 16 + onaltilik(ham[i + 2]));
            i += 2;
        } else {
            ad += ham[i];
        }
    }
    return kucukHarf(kirp(ad));
}

// Some mail clients attach the local file that an "attach" or "attachment" parameter
// names: a page could send the user's files away in a mail the user only half reads.
// Those parameters are dropped; the others (subject, body, cc, ...) stay as they were.
std::string ekleriCikar(std::string adres) {
    const size_t soru = adres.find('?');
    if (soru == std::string::npos) return adres;
    const size_t diyez = adres.find('#', soru);
    const std::string sorgu = adres.substr(soru + 1, diyez == std::string::npos ? std::string::npos : diyez - soru - 1);
    const std::string son = diyez == std::string::npos ? std::string() : adres.substr(diyez);
    std::string kalan;
    for (size_t bas = 0; bas <= sorgu.size();) {
        size_t bit = sorgu.find('&', bas);
        if (bit == std::string::npos) bit = sorgu.size();
        const std::string_view p = std::string_view(sorgu).substr(bas, bit - bas);
        const std::string ad = parametreAdi(p);
        if (!p.empty() && ad != "attach" && ad != "attachment") {
            if (!kalan.empty()) kalan += '&';
            kalan += p;
        }
        bas = bit + 1;
    }
    return adres.substr(0, soru) + (kalan.empty() ? "" : "?" + kalan) + son;
}

}  // namespace

std::optional<std::string> disAdres(std::string_view adres) {
    // A scheme, then a colon: RFC 3986's ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ).
    // Without one the text is relative or no URL at all.
    size_t i = 0;
    if (adres.empty() || !asciiHarf(adres[0])) return std::nullopt;
    while (i < adres.size() && (asciiHarf(adres[i]) || std::isdigit(static_cast<unsigned char>(adres[i])) ||
                                adres[i] == '+' || adres[i] == '-' || adres[i] == '.'))
        ++i;
    if (i >= adres.size() || adres[i] != ':') return std::nullopt;
    const std::string sema = kucukHarf(adres.substr(0, i));
    if (sema != "http" && sema != "https" && sema != "mailto" && sema != "tel") return std::nullopt;
    const std::string_view geri = adres.substr(i + 1);
    // Control characters make no URL; they never reach the handler.
    for (unsigned char c : geri)
        if (c < 0x20 || c == 0x7F) return std::nullopt;
    if (sema == "http" || sema == "https") {
        // An authority with a host: "//", optional user information, the host, an optional port.
        if (geri.substr(0, 2) != "//") return std::nullopt;
        const std::string_view yetki = geri.substr(2, geri.find_first_of("/?#", 2) - 2);
        std::string_view konak = yetki.substr(yetki.rfind('@') == std::string_view::npos ? 0 : yetki.rfind('@') + 1);
        if (!konak.empty() && konak.front() == '[') {
            const size_t kapa = konak.find(']');
            if (kapa == std::string_view::npos) return std::nullopt;
            const std::string_view kalan = konak.substr(kapa + 1);
            if (!kalan.empty() && kalan.front() != ':') return std::nullopt;
            konak = konak.substr(0, kapa + 1);
            if (kalan.size() > 1) {
                for (char c : kalan.substr(1))
                    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            }
        } else if (const size_t iki = konak.find(':'); iki != std::string_view::npos) {
            for (char c : konak.substr(iki + 1))
                if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            konak = konak.substr(0, iki);
        }
        if (konak.empty() || konak.find(' ') != std::string_view::npos) return std::nullopt;
    } else if (geri.empty()) {
        return std::nullopt;
    }
    // Percent escapes must be complete.
    for (size_t k = 0; k < geri.size(); ++k) {
        if (geri[k] != '%') continue;
        if (k + 2 >= geri.size() || !std::isxdigit(static_cast<unsigned char>(geri[k + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(geri[k + 2])))
            return std::nullopt;
    }
    // The normalised form: the scheme in lower case; spaces, quotes, angle brackets,
    // back quotes and bytes beyond ASCII percent-encoded, as a browser writes them.
    std::string sonuc = sema + ":";
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (unsigned char c : geri) {
        if (c == ' ' || c == '"' || c == '<' || c == '>' || c == '`' || c >= 0x80) {
            sonuc += '%';
            sonuc += HEX[c >> 4];
            sonuc += HEX[c & 0xF];
        } else {
            sonuc += static_cast<char>(c);
        }
    }
    if (sema == "mailto") return ekleriCikar(std::move(sonuc));
    return sonuc;
}

}  // namespace zelka
