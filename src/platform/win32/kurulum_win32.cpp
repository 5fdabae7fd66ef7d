// Installation requests on Windows: the install module's PowerShell scripts, run hidden,
// and the removal of a folder through cmd once this process has ended.
#include <windows.h>

#include <string>

#include "install/betikler.hpp"
#include "install/kisayol_kimligi.hpp"
#include "platform/platform.hpp"
#include "platform/win32/surec_win32.hpp"
#include "platform/win32/win32_ortak.hpp"
#include "temel/yol.hpp"

namespace zelka::win32 {

namespace {

// Windows PowerShell by its full path in the system folder: a search would also look in
// the program's own folder and the current folder, where a download could sit beside it.
std::filesystem::path powershell() { return sistemDosyasi(L"WindowsPowerShell\\v1.0\\powershell.exe"); }

}  // namespace

// Runs one script hidden, without a window or streams, and waits for it.
Sonuc<void> ps(std::string_view betik) {
    SurecSecenekleri s;
    s.gizli = true;
    s.bosAkislar = true;
    auto p = surecBaslat(powershell(), psArgumanlari(betik), s);
    if (!p) return ilet(p);
    auto kod = p->bekle();
    if (!kod) return ilet(kod);
    if (*kod != 0) return hata("exit status " + std::to_string(*kod));
    return {};
}

}  // namespace zelka::win32

namespace zelka::platform {

std::string_view kisayolUzantisi() { return ".lnk"; }

Sonuc<void> kisayollarOlustur(const std::vector<Kisayol>& kisayollar) {
    if (kisayollar.empty()) return {};
    if (auto r = win32::ps(kisayolBetigi(kisayollar)); !r) return r;
    // PowerShell goes on past a shortcut it could not save and reports only its last
    // statement: each file is checked here as it gets its taskbar identity.
    return kisayollaraKimlikYaz(kisayollar);
}

Sonuc<void> kaldirmaKaydiYaz(const KaldirmaKaydi& kayit) { return win32::ps(kayitBetigi(kayit)); }

Sonuc<void> kaldirmaKaydiSil(const std::string& anahtar) { return win32::ps(kayitSilmeBetigi(anahtar)); }

void gecikmeliSil(const Silinecekler& sil) {
    using namespace win32;
    // cmd would expand %NAME% inside a path; such a path goes through a variable of the
    // child's environment instead, whose value cmd does not read a second time.
    const GecikmeliSilme silme = gecikmeliSilMetni(sil);
    for (const auto& [ad, deger] : silme.ortam) SetEnvironmentVariableW(genis(ad).c_str(), genis(deger).c_str());
    std::string metin = silme.metin;

    // The removal must not start while this program still runs from that folder, however
    // long its last message stays open: cmd first reads its standard input, a pipe whose
    // only writer is this process, and that read ends when the process does.
    SurecSecenekleri s;
    s.gizli = true;
    s.bosAkislar = true;
    HANDLE oku = nullptr, yaz = nullptr;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    if (CreatePipe(&oku, &yaz, &sa, 0) && SetHandleInformation(yaz, HANDLE_FLAG_INHERIT, 0)) {
        s.girdi = oku;
        metin = "set /p _= & " + metin;
    }
    s.hamSatir = cmdArgumanSatiri(metin);
    // Not in the caller's working folder: that may be the very folder to remove, which a
    // process working in it keeps from going.
    s.klasor = sistemDosyasi(L"cmd.exe").parent_path();
    (void)surecBaslat(sistemDosyasi(L"cmd.exe"), {}, s);
    if (oku) CloseHandle(oku);
    // The writing end stays open until the process ends.
}

}  // namespace zelka::platform
