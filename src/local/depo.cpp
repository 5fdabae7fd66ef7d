#include "local/depo.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/klasorler.hpp"
#include "platform/platform.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace {

// Names this process's temporary files apart from those of any other writer of the
// same document (the label program and the kiosk may save at the same moment).
const std::string& surecBelirteci() {
    static const std::string belirtec = [] {
        uint64_t r = 0;
        try {
            std::random_device rd;
            r = (uint64_t{rd()} << 32) ^ rd();
        } catch (const std::exception&) {
            // No entropy source: the clock and an address still differ between processes.
            static int yer;
            r = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                reinterpret_cast<uintptr_t>(&yer);
        }
        char metin[17];
        std::snprintf(metin, sizeof metin, "%016llx", static_cast<unsigned long long>(r));
        return std::string(metin);
    }();
    return belirtec;
}

fs::path ekle(const fs::path& yol, std::string_view ek) {
    fs::path p = yol;
    p += metinYolu(ek);
    return p;
}

bool dosyaYaz(const fs::path& yol, std::string_view bayt) {
    std::ofstream out(yol, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bayt.data(), static_cast<std::streamsize>(bayt.size()));
    out.close();
    return !out.fail();
}

// Keeps the current text as ".bak" without ever taking the ".json" name away: a second
// name for the current file (a hard link, or a copy where links are not supported) is
// made under a private name and then renamed over ".bak" in one step. Failures only
// cost the backup.
void yedekle(const fs::path& yol, const fs::path& gecici) {
    std::error_code ec;
    if (!fs::exists(yol, ec)) return;
    const fs::path ara = ekle(gecici, ".bak");
    fs::create_hard_link(yol, ara, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(yol, ara, ec);
        if (!ec) (void)platform::dosyaKalici(ara);
    }
    if (!ec) fs::rename(ara, ekle(yol, ".bak"), ec);
    // Renaming one link over another link of the same file leaves both in place.
    fs::remove(ara, ec);
}

// Removes temporary files of this document that a writer killed mid-way left behind.
// A live writer's file is seconds old at most.
void eskiGecicileriSil(const fs::path& yol) {
    const std::string on = yolMetni(yol.filename()) + ".tmp";
    const auto sinir = fs::file_time_type::clock::now() - ESKI_GECICI;
    std::error_code ec;
    for (fs::directory_iterator it(yol.parent_path(), ec), son; !ec && it != son; it.increment(ec)) {
        const std::string ad = yolMetni(it->path().filename());
        if (ad.compare(0, on.size(), on) != 0 || (ad.size() > on.size() && ad[on.size()] != '.')) continue;
        std::error_code ec2;
        const auto zaman = fs::last_write_time(it->path(), ec2);
        if (!ec2 && zaman < sinir) fs::remove(it->path(), ec2);
    }
}

}  // namespace

Sonuc<fs::path> veriYolu(std::string_view ad) {
    if (!veriAdiGecerli(ad)) return kullaniciHatasi("geçersiz ad");
    return veriKlasoru() / metinYolu(std::string(ad) + ".json");
}

std::string veriOku(std::string_view ad) {
    const auto yol = veriYolu(ad);
    if (!yol) return {};
    std::ifstream in(*yol, std::ios::binary);
    if (!in) return {};
    std::error_code ec;
    const auto tahmin = fs::file_size(*yol, ec);
    // A text no write could have stored is not read either: reading it whole could take
    // the memory of the machine, and the page could never save it back.
    if (!ec && tahmin > EN_BUYUK_BELGE) return {};
    // One byte more than expected, so that reaching the end needs no second round.
    size_t boyut = ec ? size_t{1} << 16 : static_cast<size_t>(tahmin) + 1;
    std::string metin;
    bool hatali = false;
    for (;;) {
        metin.reserve(boyut);
        platform::buyukSayfaIste(metin.data(), metin.capacity());
        const size_t onceki = metin.size();
        size_t okunan = 0;
        // Read straight into the text's own memory: no zero-filling first.
        metin.resize_and_overwrite(boyut, [&](char* p, size_t n) {
            try {
                const auto r = in.rdbuf()->sgetn(p + onceki, static_cast<std::streamsize>(n - onceki));
                okunan = r > 0 ? static_cast<size_t>(r) : 0;
            } catch (const std::exception&) {  // the stream library reports read errors by throwing
                hatali = true;
            }
            return onceki + okunan;
        });
        if (hatali) return {};
        if (metin.size() < boyut) return metin.size() > EN_BUYUK_BELGE ? std::string() : metin;
        if (boyut > EN_BUYUK_BELGE) return {};
        boyut = std::min(boyut * 2, EN_BUYUK_BELGE + 1);  // the file grew since its size was taken
    }
}

fs::path veriGeciciYolu(const fs::path& yol) {
    static std::atomic<uint64_t> sayac{0};
    return ekle(yol, ".tmp." + surecBelirteci() + "." + std::to_string(++sayac));
}

Yerlestirme veriYerlestirEger(const fs::path& yol, const fs::path& gecici, const std::function<bool()>& kosul) {
    std::error_code ec;
    if (!platform::dosyaKalici(gecici)) {
        fs::remove(gecici, ec);
        return Yerlestirme::Hata;
    }
    {
        // No other writer through this store puts a text in place meanwhile (one that cannot
        // be held still writes: a write is worth more than the hold).
        const auto tutma = platform::dosyaTut(ekle(yol, ".kilit"));
        if (kosul && !kosul()) {
            fs::remove(gecici, ec);
            return Yerlestirme::KosulTutmadi;
        }
        yedekle(yol, gecici);
        fs::rename(gecici, yol, ec);
    }
    if (ec) {
        fs::remove(gecici, ec);
        return Yerlestirme::Hata;
    }
    // The rename itself is durable only once the folder is; until then a power loss may
    // bring back the old text, so success is not claimed before.
    const bool kalici = platform::klasorKalici(yol.parent_path()).has_value();
    eskiGecicileriSil(yol);
    return kalici ? Yerlestirme::Tamam : Yerlestirme::Hata;
}

bool veriYerlestir(const fs::path& yol, const fs::path& gecici) {
    return veriYerlestirEger(yol, gecici, {}) == Yerlestirme::Tamam;
}

bool veriYaz(std::string_view ad, std::string_view metin) {
    const auto yol = veriYolu(ad);
    if (!yol || metin.size() > EN_BUYUK_BELGE) return false;
    std::error_code ec;
    fs::create_directories(yol->parent_path(), ec);

    // The new text is whole on the disk before any name points at it.
    const fs::path gecici = veriGeciciYolu(*yol);
    if (!dosyaYaz(gecici, metin)) {
        fs::remove(gecici, ec);
        return false;
    }
    return veriYerlestir(*yol, gecici);
}

}  // namespace zelka
