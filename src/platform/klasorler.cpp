/*
 * Builds every per-user path from one base folder supplied by the platform layer, and compares
 * folders by a case-folded text form. The base is checked once, in yerelBul; yerel turns its error
 * into an empty path, and the folder functions pass that emptiness on, so callers must test for
 * empty before using a result. Nothing is cached or created here: each call asks the platform
 * again.
 */
#include "platform/klasorler.hpp"

#include <algorithm>
#include <system_error>

#include "platform/platform.hpp"
#include "temel/utf8.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace {

// Simple case folding for the scripts a user's folder name is likely to use:
// Latin (with Turkish), Greek and Cyrillic. U+0130 has no simple folding and stays.
char32_t katlaHarf(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0x80) return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    // Capitals are even here and the small letter follows: U+011E becomes U+011F. From U+0139 and
    // again from U+0179 the parity flips, so U+0141 becomes U+0142.
    if (c >= 0x100 && c <= 0x137 && c != 0x130) return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return (c % 2 == 0) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x17F) return U's';
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    return c;
}

}  // namespace

std::string katla(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // The loop advances by b.boy, so it ends only if utf8Birim reports at least one byte even
        // for invalid input.
        const Utf8Birim b = utf8Birim(s, i);
        if (b.gecerli) utf8Ekle(out, katlaHarf(b.kod));
        else out.append(s.substr(i, b.boy));  // not UTF-8: kept as it is
        i += b.boy;
    }
    return out;
}

Sonuc<fs::path> yerelBul() {
    fs::path p = platform::yerelKlasor();
    // A relative base would make every folder depend on the working directory.
    if (p.empty() || !p.is_absolute())
        return kullaniciHatasi("kullanıcı klasörünüz belirlenemedi: ev klasörü tanımlı değil");
    return p;
}

fs::path yerel() { return yerelBul().value_or(fs::path()); }

namespace {
fs::path yerelAlti(const fs::path& alt) {
    const fs::path y = yerel();
    // Without the empty check, y / alt would be the relative path "Programs/ZELKA".
    return y.empty() ? fs::path() : temiz(y / alt);
}
}  // namespace

fs::path kurulumKlasoru() { return yerelAlti(fs::path("Programs") / "ZELKA"); }
fs::path veriKlasoru() { return yerelAlti(fs::path("ZELKA") / "Veri"); }
fs::path profilKlasoru() { return yerelAlti(fs::path("ZELKA") / "Veri" / "wv2"); }
fs::path tekilKlasor(const uygulama& e) { return yerelAlti(fs::path("Programs") / ("ZELKA-" + e.Anahtar)); }

// Drops hyphens and raises ASCII letters: key "ab-c1" gives "ABC1" plus the platform's extension.
std::string tekilDosya(const uygulama& e) {
    std::string ad;
    for (char c : e.Anahtar) {
        if (c == '-') continue;
        ad += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return ad + std::string(platform::calistirilabilirUzanti());
}

fs::path kurulumDosyasi() {
    const fs::path k = kurulumKlasoru();
    return k.empty() ? k : k / ("ZELKA" + std::string(platform::calistirilabilirUzanti()));
}

bool ayniKlasor(const fs::path& a, const fs::path& b) {
    auto norm = [](const fs::path& p) {
        // Trailing slashes go, but a lone "/" stays, so "/opt/Zelka/" equals "/opt/zelka".
        std::string s = temiz(p).generic_string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return katla(s);
    };
    return norm(a) == norm(b);
}

bool kuruluMu() {
    const auto exe = platform::calisanDosya();
    // An unknown executable path counts as not installed.
    if (!exe) return false;
    return ayniKlasor(exe->parent_path(), kurulumKlasoru());
}

bool veriAdiGecerli(std::string_view ad) {
    const auto izinli = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; };
    return !ad.empty() && ad.size() <= 40 && std::all_of(ad.begin(), ad.end(), izinli);
}

}  // namespace zelka
