// Exports: a text file written into the user's Documents/ZELKA folder under a free name
// and shown there.
#include <atomic>
#include <chrono>
#include <fstream>
#include <system_error>

#include "local/depo.hpp"
#include "platform/platform.hpp"
#include "shell/indirme.hpp"
#include "shell/sinirlayici.hpp"
#include "temel/utf8.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace fs = std::filesystem;

namespace {

bool ayirici(char c) { return c == '/' || c == '\\'; }

bool yasakKarakter(char c) {
    // The nine characters no Windows file name may hold, and the control characters:
    // Windows refuses those too, and a NUL would cut the name short on the way down.
    switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            return static_cast<unsigned char>(c) < 0x20;
    }
}

char buyuk(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Windows opens a device, not a file, for these names, with or without an extension
// ("NUL.txt", "com1 .csv"): the export would report a path that holds nothing.
bool aygitAdi(std::string_view ad) {
    ad = ad.substr(0, ad.find('.'));
    while (!ad.empty() && ad.back() == ' ') ad.remove_suffix(1);
    std::string b;
    for (char c : ad) b += buyuk(c);
    for (std::string_view a : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (b == a) return true;
    if (b.size() < 4 || (!b.starts_with("COM") && !b.starts_with("LPT"))) return false;
    const std::string_view son = std::string_view(b).substr(3);
    // A digit, or the superscripts one, two and three, which Windows counts as digits here.
    return (son.size() == 1 && son[0] >= '0' && son[0] <= '9') || son == "\xC2\xB9" || son == "\xC2\xB2" ||
           son == "\xC2\xB3";
}

bool csvMi(std::string_view ad) {
    if (ad.size() < 4) return false;
    std::string son(ad.substr(ad.size() - 4));
    for (auto& c : son)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return son == ".csv";
}

// The bytes under a name of the folder that was free: the name itself, else "name (2).ext"
// and so on, as downloads do. The file is made whole beside it first and then copied to a
// name that must not exist yet (the copy fails rather than replace one that appeared
// meanwhile), so an earlier export or a file of the user's is never written over.
std::optional<fs::path> yeniDosyaYaz(const fs::path& klasor, const std::string& ad, std::string_view baytlar) {
    static std::atomic<unsigned> sayac{0};
    const fs::path gecici =
        klasor / (".zelka-disa-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                  std::to_string(sayac++) + ".tmp");
    {
        std::ofstream out(gecici, std::ios::binary | std::ios::trunc);
        if (!out) return std::nullopt;
        out.write(baytlar.data(), static_cast<std::streamsize>(baytlar.size()));
        out.close();
        std::error_code ec;
        if (out.fail()) {
            fs::remove(gecici, ec);
            return std::nullopt;
        }
    }
    std::optional<fs::path> sonuc;
    std::error_code ec;
    for (int deneme = 0; deneme < 100 && !sonuc; ++deneme) {
        const fs::path yol = bosYol(klasor, ad);
        if (fs::copy_file(gecici, yol, fs::copy_options::none, ec)) sonuc = yol;
        else if (ec != std::errc::file_exists) break;
    }
    fs::remove(gecici, ec);
    return sonuc;
}

}  // namespace

std::optional<std::string> disaAdi(std::string_view ad) {
    ad = kirp(ad);
    // A drive designation: two characters, the second a colon ("C:rapor.csv").
    if (!ad.empty()) {
        const size_t n = utf8Birim(ad, 0).boy;
        if (ad.size() > n && ad[n] == ':') ad.remove_prefix(n + 1);
    }
    while (!ad.empty() && ayirici(ad.back())) ad.remove_suffix(1);
    for (size_t i = ad.size(); i > 0; --i) {
        if (ayirici(ad[i - 1])) {
            ad.remove_prefix(i);
            break;
        }
    }
    if (ad.empty()) return std::nullopt;
    for (char c : ad)
        if (yasakKarakter(c)) return std::nullopt;
    // Windows drops a final dot or space from a name ("rapor.csv." is written as "rapor.csv",
    // without the mark a CSV needs), and "." and ".." name folders: all refused everywhere,
    // so that a name behaves the same on every system.
    if (ad.back() == '.' || ad.back() == ' ' || aygitAdi(ad)) return std::nullopt;
    return std::string(ad);
}

std::string disaKaydet(std::string_view ad, std::string_view icerik) {
    // One window per process: the process's pace is the window's.
    static Sinirlayici gosterme(1, DOSYA_GOSTERME_ARALIGI);
    return disaKaydet(ad, icerik, gosterme);
}

std::string disaKaydet(std::string_view ad, std::string_view icerik, Sinirlayici& gosterme) {
    const auto dosyaAdi = disaAdi(ad);
    if (!dosyaAdi) return {};
    const fs::path klasor = platform::belgeKlasoru();
    std::error_code ec;
    fs::create_directories(klasor, ec);
    std::string baytlar;
    // Spreadsheet programs take a CSV file without the mark for the local code page.
    if (csvMi(*dosyaAdi)) baytlar = "\xEF\xBB\xBF";
    baytlar.append(icerik);
    const auto yol = yeniDosyaYaz(klasor, *dosyaAdi, baytlar);
    if (!yol) return {};
    // A page exporting in a loop would open a file manager window per file.
    if (gosterme.izin(std::chrono::steady_clock::now())) platform::dosyaGoster(*yol);
    return yolMetni(*yol);
}

}  // namespace zelka
