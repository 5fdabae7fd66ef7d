#include "shell/koken.hpp"

#include "shell/karakter.hpp"

namespace zelka {

namespace {

bool semaKarakteri(char c, bool ilk) {
    const bool harf = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (ilk) return harf;
    return harf || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string kokenMetni(std::string_view sema, std::string_view konak, std::string_view port) {
    const std::string s = kucukHarf(sema);
    std::string r = s + "://" + kucukHarf(konak);
    const bool varsayilan = (s == "http" && port == "80") || (s == "https" && port == "443");
    if (!port.empty() && !varsayilan) r += ":" + std::string(port);
    return r;
}

std::string adresKokeni(std::string_view adres) {
    size_t i = 0;
    while (i < adres.size() && semaKarakteri(adres[i], i == 0)) ++i;
    if (i == 0 || adres.substr(i, 3) != "://") return {};
    const std::string_view sema = adres.substr(0, i);
    std::string_view yetki = adres.substr(i + 3);
    yetki = yetki.substr(0, yetki.find_first_of("/?#\\"));
    if (const size_t at = yetki.rfind('@'); at != std::string_view::npos) yetki = yetki.substr(at + 1);
    std::string_view konak = yetki, port;
    if (!yetki.empty() && yetki.front() == '[') {
        const size_t kapa = yetki.find(']');
        if (kapa == std::string_view::npos) return {};
        konak = yetki.substr(0, kapa + 1);
        const std::string_view kalan = yetki.substr(kapa + 1);
        if (!kalan.empty() && kalan.front() != ':') return {};
        if (!kalan.empty()) port = kalan.substr(1);
    } else if (const size_t iki = yetki.rfind(':'); iki != std::string_view::npos) {
        konak = yetki.substr(0, iki);
        port = yetki.substr(iki + 1);
    }
    if (konak.empty()) return {};
    for (char c : port)
        if (c < '0' || c > '9') return {};
    for (unsigned char c : konak)
        if (c <= 0x20 || c == 0x7F || c == '%') return {};
    // Leading zeros name the same port: ":080" is ":80".
    while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
    return kokenMetni(sema, konak, port);
}

std::string adresKonagi(std::string_view adres) {
    const std::string k = adresKokeni(adres);
    const size_t bas = k.find("://");
    if (bas == std::string::npos) return {};
    std::string konak = k.substr(bas + 3);
    // The port follows the last colon after the host; a bracketed IPv6 host keeps its own.
    const size_t son = konak.rfind(':');
    if (son != std::string::npos && konak.find(']') == std::string::npos) konak.resize(son);
    else if (const size_t kapa = konak.find(']'); kapa != std::string::npos) konak.resize(kapa + 1);
    return konak;
}

std::string gomuluKoken(std::string_view sayfa) { return kokenMetni(GOMULU_SEMA, sayfa, ""); }

std::string gomuluAdres(std::string_view sayfa) { return gomuluKoken(sayfa) + "/"; }

}  // namespace zelka
