#include "windows/baslatici_sayfa.hpp"

#include <nlohmann/json.hpp>

#include "temel/yer_tutucu.hpp"
#include "yapi_ayarlari.hpp"

namespace zelka {

std::string katalogJson(const std::vector<uygulama>& katalog) {
    nlohmann::ordered_json dizi = nlohmann::ordered_json::array();
    for (const auto& e : katalog)
        dizi.push_back(
            {{"anahtar", e.Anahtar}, {"ad", e.Ad}, {"aciklama", e.Aciklama}, {"adres", e.Adres}, {"grup", e.Grup}});
    const std::string ham = dizi.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // These characters only occur inside strings, where an escape means the same thing.
    std::string s;
    s.reserve(ham.size() + 64);
    for (size_t i = 0; i < ham.size(); ++i) {
        const char c = ham[i];
        if (c == '<') s += "\\u003c";
        else if (c == '>') s += "\\u003e";
        else if (c == '&') s += "\\u0026";
        else if (c == '\xE2' && i + 2 < ham.size() && ham[i + 1] == '\x80' &&
                 (ham[i + 2] == '\xA8' || ham[i + 2] == '\xA9')) {
            s += ham[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            s += c;
        }
    }
    return s;
}

std::string base64(std::string_view b) {
    static constexpr char A[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    s.reserve((b.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < b.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(b[i]) << 16 | static_cast<unsigned char>(b[i + 1]) << 8 |
                           static_cast<unsigned char>(b[i + 2]);
        s += A[v >> 18];
        s += A[(v >> 12) & 63];
        s += A[(v >> 6) & 63];
        s += A[v & 63];
    }
    if (const size_t kalan = b.size() - i; kalan > 0) {
        unsigned v = static_cast<unsigned char>(b[i]) << 16;
        if (kalan == 2) v |= static_cast<unsigned char>(b[i + 1]) << 8;
        s += A[v >> 18];
        s += A[(v >> 12) & 63];
        s += kalan == 2 ? A[(v >> 6) & 63] : '=';
        s += '=';
    }
    return s;
}

std::string simgeHaritasi(const std::vector<uygulama>& katalog, const DosyaOkuyucu& oku) {
    std::string s = "{";
    bool ilk = true;
    for (const auto& e : katalog) {
        if (!ilk) s += ",";
        ilk = false;
        const auto resim = oku("simge/" + e.Anahtar + ".png");
        const std::string adres = "data:image/png;base64," + (resim ? base64(*resim) : std::string());
        s += nlohmann::json(e.Anahtar).dump() + ":" + nlohmann::json(adres).dump();
    }
    return s + "}";
}

std::string baslaticiSayfasi(std::string_view sablon, const DosyaOkuyucu& oku) {
    const auto& katalog = uygulamalar();
    return yerTutuculariDoldur(sablon, {{"{{UYGULAMALAR}}", katalogJson(katalog)},
                                        {"{{SIMGELER}}", simgeHaritasi(katalog, oku)},
                                        {"{{SURUM}}", std::string(yapi::SURUM)}});
}

}  // namespace zelka
