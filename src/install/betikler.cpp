#include "install/betikler.hpp"

#include "platform/windows_komut.hpp"
#include "temel/yol.hpp"
#include "yapi_ayarlari.hpp"

namespace zelka {

namespace {

// Appends the inside of a single-quoted value, without its quotes.
void tirnakIciEkle(std::string& out, std::string_view s) {
    out.reserve(out.size() + s.size() + 2);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\'') {
            out += "''";
            continue;
        }
        // U+2018..U+201B are E2 80 98..9B in UTF-8.
        if (i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE2 &&
            static_cast<unsigned char>(s[i + 1]) == 0x80 && static_cast<unsigned char>(s[i + 2]) >= 0x98 &&
            static_cast<unsigned char>(s[i + 2]) <= 0x9B) {
            const std::string_view q = s.substr(i, 3);
            out += q;
            out += q;
            i += 2;
            continue;
        }
        out += s[i];
    }
}

std::string tirnakIci(std::string_view s) {
    std::string out;
    tirnakIciEkle(out, s);
    return out;
}

}  // namespace

std::string tirnakla(std::string_view deger) {
    std::string s = "'";
    tirnakIciEkle(s, deger);
    s += '\'';
    return s;
}

std::string hedefKlasoru(std::string_view hedef) {
    const size_t i = hedef.find_last_of("\\/");
    if (i == std::string_view::npos) return "";
    // "C:\x.exe" keeps its root; "\x.exe" too.
    if (i == 0 || (i == 2 && hedef[1] == ':')) return std::string(hedef.substr(0, i + 1));
    return std::string(hedef.substr(0, i));
}

std::string kisayol(std::string_view kisayolYolu, std::string_view hedef, std::string_view argumanlar,
                    std::string_view simge, std::string_view aciklama) {
    return "$k=$w.CreateShortcut(" + tirnakla(kisayolYolu) + ");$k.TargetPath=" + tirnakla(hedef) +
           ";$k.Arguments=" + tirnakla(argumanlar) + ";$k.IconLocation=" + tirnakla(std::string(simge) + ",0") +
           ";$k.Description=" + tirnakla(aciklama) + ";$k.WorkingDirectory=" + tirnakla(hedefKlasoru(hedef)) +
           ";$k.Save();";
}

std::string kisayolBetigi(const std::vector<platform::Kisayol>& kisayollar) {
    std::string s(KISAYOL_ONEKI);
    for (const auto& k : kisayollar)
        s += kisayol(yolMetni(k.dosya) + ".lnk", yolMetni(k.hedef), k.argumanlar, yolMetni(k.simge), k.aciklama);
    return s;
}

std::string kaldirmaKomutu(std::string_view kurulu) {
    std::string s = "\"";
    s += kurulu;
    s += "\" --kaldir";
    return s;
}

std::string baslaticiKayitBetigi(std::string_view simge, std::string_view kurulu) {
    return "$p='" + std::string(KAYIT_KOKU) + std::string(BASLATICI_KAYDI) +
           "';New-Item -Path $p -Force|Out-Null;Set-ItemProperty $p DisplayName 'ZELKA Masaüstü';"
           "Set-ItemProperty $p DisplayVersion " +
           tirnakla(yapi::SURUM) + ";Set-ItemProperty $p Publisher 'ZELKA';" + "Set-ItemProperty $p DisplayIcon " +
           tirnakla(simge) + ";Set-ItemProperty $p UninstallString " + tirnakla(kaldirmaKomutu(kurulu)) +
           ";Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;";
}

std::string tekilKayitBetigi(std::string_view kayitAdi, std::string_view gorunenAd, std::string_view simge,
                             std::string_view kurulu, std::string_view adres) {
    // The name is a build-time catalogue key and holds no quote; doubling keeps it so anyway.
    return "$p='" + std::string(KAYIT_KOKU) + tirnakIci(kayitAdi) +
           "';New-Item -Path $p -Force|Out-Null;Set-ItemProperty $p DisplayName " + tirnakla(gorunenAd) +
           ";Set-ItemProperty $p DisplayVersion " + tirnakla(yapi::SURUM) +
           ";Set-ItemProperty $p Publisher 'ZELKA';Set-ItemProperty $p DisplayIcon " + tirnakla(simge) +
           ";Set-ItemProperty $p UninstallString " + tirnakla(kaldirmaKomutu(kurulu)) +
           ";Set-ItemProperty $p URLInfoAbout " + tirnakla(adres) +
           ";Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;";
}

std::string kayitBetigi(const platform::KaldirmaKaydi& k) {
    if (k.anahtar == BASLATICI_KAYDI) return baslaticiKayitBetigi(yolMetni(k.DisplayIcon), yolMetni(k.kurulu));
    return tekilKayitBetigi(k.anahtar, k.DisplayName, yolMetni(k.DisplayIcon), yolMetni(k.kurulu),
                            k.URLInfoAbout.value_or(""));
}

std::string kayitSilmeBetigi(std::string_view kayitAdi) {
    return "Remove-Item '" + std::string(KAYIT_KOKU) + tirnakIci(kayitAdi) +
           "' -Recurse -Force -ErrorAction SilentlyContinue";
}

std::vector<std::string> psArgumanlari(std::string_view betik) {
    return {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-Command", std::string(betik)};
}

std::string psKomutSatiri(std::string_view betik) { return windowsKomutSatiri(PS_PROGRAMI, psArgumanlari(betik)); }

GecikmeliSilme gecikmeliSilMetni(const platform::Silinecekler& sil) {
    GecikmeliSilme g;
    g.metin = "ping 127.0.0.1 -n 3 > nul";
    auto ekle = [&g](std::string_view komut, const std::filesystem::path& yol) {
        std::string metin = yolMetni(yol);
        if (metin.find('%') != std::string::npos) {
            g.ortam.emplace_back("ZELKA_SIL" + std::to_string(g.ortam.size() + 1), metin);
            metin = "%" + g.ortam.back().first + "%";
        }
        g.metin.append(" & ").append(komut).append(" \"").append(metin).append("\"");
    };
    for (const auto& d : sil.dosyalar) ekle("del /F /Q", d);
    for (const auto& k : sil.klasorler) ekle("rmdir", k);
    return g;
}

std::string cmdArgumanSatiri(std::string_view komutMetni) {
    return std::string(CMD_SECENEKLERI) + " " + std::string(komutMetni);
}

std::string gecikmeliSilKomutSatiri(const platform::Silinecekler& sil) {
    return "cmd " + cmdArgumanSatiri(gecikmeliSilMetni(sil).metin);
}

}  // namespace zelka
