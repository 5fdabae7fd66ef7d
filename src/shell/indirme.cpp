#include "shell/indirme.hpp"

#include <algorithm>
#include <system_error>

#include "platform/platform.hpp"
#include "shell/karakter.hpp"
#include "shell/koken.hpp"
#include "temel/utf8.hpp"

namespace zelka {

namespace {

constexpr size_t EN_UZUN_AD = 200;

}  // namespace

std::string indirmeAdi(std::string_view onerilen) {
    if (const size_t i = onerilen.find_last_of("/\\"); i != std::string_view::npos) onerilen.remove_prefix(i + 1);
    std::string ad;
    for (size_t i = 0; i < onerilen.size();) {
        const Utf8Birim b = utf8Birim(onerilen, i);
        if (!b.gecerli) {
            ad += '_';
            i += b.boy;
            continue;
        }
        const size_t n = b.boy;
        const auto c = static_cast<unsigned char>(onerilen[i]);
        if (n > 1 || (c >= 0x20 && c != 0x7F)) {
            if (ad.size() + n > EN_UZUN_AD) break;
            ad.append(onerilen.substr(i, n));
        }
        i += n;
    }
    // A leading dot would hide the file; trailing dots and spaces are lost on other systems.
    const size_t bas = ad.find_first_not_of(". ");
    if (bas == std::string::npos) return "indirilen-dosya";
    ad.erase(0, bas);
    ad.erase(ad.find_last_not_of(". ") + 1);
    return ad;
}

std::filesystem::path bosYol(const std::filesystem::path& klasor, std::string_view ad) {
    namespace fs = std::filesystem;
    fs::path ilk = klasor / fs::path(std::u8string(ad.begin(), ad.end()));
    auto bos = [](const fs::path& p) {
        std::error_code ec;
        // A dangling link counts as taken: writing through it would land elsewhere.
        return fs::symlink_status(p, ec).type() == fs::file_type::not_found;
    };
    if (bos(ilk)) return ilk;
    const fs::path govde = ilk.stem(), uzanti = ilk.extension();
    // Bounded for a folder that cannot be read: the writer never replaces a file anyway.
    fs::path p;
    for (unsigned n = 2; n < 100000; ++n) {
        p = klasor / govde;
        p += " (" + std::to_string(n) + ")";
        p += uzanti;
        if (bos(p)) break;
    }
    return p;
}

std::string indirmeSitesi(std::string_view adres) {
    if (adres.size() >= 5 && (adres.substr(0, 5) == "blob:" || adres.substr(0, 5) == "BLOB:")) adres.remove_prefix(5);
    const std::string k = adresKokeni(adres);
    const size_t i = k.find("://");
    return i == std::string::npos ? std::string() : k.substr(i + 3);
}

std::string indirmeSorusu(std::string_view site, std::string_view ad) {
    const std::string kim = site.empty() ? std::string("Bu sayfa") : "«" + std::string(site) + "» sitesi";
    return kim + " bir dosya indirmek istiyor:\n\n" + std::string(ad) +
           "\n\nDosya İndirilenler klasörüne kaydedilsin mi?";
}

std::filesystem::path indirmeHedefi(const std::filesystem::path& klasor, std::string_view onerilenAd) {
    std::error_code ec;
    std::filesystem::create_directories(klasor, ec);
    return bosYol(klasor, indirmeAdi(onerilenAd));
}

bool calisabilirDosya(std::string_view dosyaAdi) {
    static constexpr std::string_view UZANTILAR[] = {
        "desktop", "sh",  "bash", "zsh", "csh", "run", "bin", "appimage", "flatpakref", "snap", "deb", "rpm",
        "jar",     "py",  "pl",   "rb",  "php", "exe", "msi", "msix",     "appx",       "bat",  "cmd", "com",
        "scr",     "pif", "ps1",  "vbs", "vbe", "js",  "jse", "wsf",      "wsh",        "hta",  "lnk", "reg"};
    const size_t nokta = dosyaAdi.rfind('.');
    if (nokta == std::string_view::npos) return false;
    const std::string uzanti = kucukHarf(dosyaAdi.substr(nokta + 1));
    for (const auto u : UZANTILAR)
        if (uzanti == u) return true;
    return false;
}

std::string indirmeBittiMetni(std::string_view dosyaAdi) {
    std::string s = "«" + std::string(dosyaAdi) + "» İndirilenler klasörüne kaydedildi.";
    if (calisabilirDosya(dosyaAdi))
        s += " Program olarak çalışabilecek bir dosya olduğundan buradan açılmaz: kaynağına güveniyorsanız klasöründen"
             " açın.";
    return s;
}

std::string indirmeHatasiMetni(std::string_view dosyaAdi, IndirmeHatasi neden) {
    std::string s = "«" + std::string(dosyaAdi) + "» indirilemedi";
    switch (neden) {
        case IndirmeHatasi::Ag:
            return s + ": bağlantı kesildi ya da sunucu yanıt vermedi.";
        case IndirmeHatasi::Hedef:
            return s + ": dosya kaydedilemedi (diskte yer kalmamış ya da klasöre yazma izni yok).";
        case IndirmeHatasi::Diger:
            break;
    }
    return s + ".";
}

std::string baskiAdi(std::string_view sayfaBasligi) {
    constexpr std::string_view UZANTI = ".pdf";
    std::string t(sayfaBasligi);
    for (char& c : t)
        if (c == '/' || c == '\\') c = '-';
    // Whole characters only, and room for the extension within the name's limit.
    std::string govde = t.find_first_not_of(". \t\r\n") == std::string::npos ? std::string() : indirmeAdi(t);
    size_t n = std::min(govde.size(), EN_UZUN_AD - UZANTI.size());
    while (n > 0 && n < govde.size() && (static_cast<unsigned char>(govde[n]) & 0xC0) == 0x80) --n;
    govde.resize(n);
    govde.erase(govde.find_last_not_of(". ") + 1);
    if (govde.empty()) govde = "Sayfa";
    return govde + std::string(UZANTI);
}

}  // namespace zelka
