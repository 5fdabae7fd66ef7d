#pragma once
// The Windows texts of installation: PowerShell scripts for shortcuts and uninstall
// entries, the PowerShell and cmd command lines that run them. Built here, portably, so
// they are tested to the character; the Windows backend only runs them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.hpp"

namespace zelka {

inline constexpr std::string_view KAYIT_KOKU = "HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
inline constexpr std::string_view BASLATICI_KAYDI = "ZELKA-Masaustu";
inline constexpr std::string_view KISAYOL_ONEKI = "$w=New-Object -ComObject WScript.Shell;";

// A value for a PowerShell script: in single quotes, every quote inside doubled.
// PowerShell also ends a single-quoted string at the typographic quotes U+2018 to U+201B
// (a profile called O’Neill), so those are doubled as well.
std::string tirnakla(std::string_view deger);

// The working folder of a shortcut: the target path without its last element.
std::string hedefKlasoru(std::string_view hedef);

// The statements that save one shortcut; $w must hold a WScript.Shell object.
std::string kisayol(std::string_view kisayolYolu, std::string_view hedef, std::string_view argumanlar,
                    std::string_view simge, std::string_view aciklama);

// The prefix and one fragment per shortcut (each file gets ".lnk"), in order.
std::string kisayolBetigi(const std::vector<platform::Kisayol>& kisayollar);

// The uninstall command: the executable in double quotes, then " --kaldir".
std::string kaldirmaKomutu(std::string_view kurulu);

std::string baslaticiKayitBetigi(std::string_view simge, std::string_view kurulu);
// kayitAdi is "ZELKA-" + the edition key.
std::string tekilKayitBetigi(std::string_view kayitAdi, std::string_view gorunenAd, std::string_view simge,
                             std::string_view kurulu, std::string_view adres);
// The right one of the two for an entry.
std::string kayitBetigi(const platform::KaldirmaKaydi& kayit);
std::string kayitSilmeBetigi(std::string_view kayitAdi);

// powershell -NoProfile -NonInteractive -ExecutionPolicy Bypass -Command <script>
inline constexpr std::string_view PS_PROGRAMI = "powershell";
std::vector<std::string> psArgumanlari(std::string_view betik);
std::string psKomutSatiri(std::string_view betik);

// The delayed removal for cmd: after a pause, each file deleted, then each folder removed
// (rmdir without /S takes only an empty one). cmd reads what follows /C as it is, so the
// command line is written out whole, each path in plain double quotes. cmd expands %NAME%
// there, so a path holding "%" is written as a variable of the child's environment
// (ZELKA_SIL1, ZELKA_SIL2, ...), whose value cmd reads once; `ortam` names those.
struct GecikmeliSilme {
    std::string metin;
    std::vector<std::pair<std::string, std::string>> ortam;
};
GecikmeliSilme gecikmeliSilMetni(const platform::Silinecekler& sil);
// What cmd is given before the command text: /D skips the AutoRun commands of the user's
// registry, which would run first, and /V:OFF keeps delayed expansion off whatever the
// registry says, so that a "!" in a path (a user called Ay!se) cannot change the folder
// that rmdir removes.
inline constexpr std::string_view CMD_SECENEKLERI = "/D /V:OFF /C";
// The text after "cmd" on its command line: the switches, then the command text as it is.
std::string cmdArgumanSatiri(std::string_view komutMetni);
std::string gecikmeliSilKomutSatiri(const platform::Silinecekler& sil);

}  // namespace zelka
