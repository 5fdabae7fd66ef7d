#pragma once
// The one interface between the portable core and the operating system.
// Each backend (gtk/, win32/, fake/) defines these functions; the build links exactly one.
// Requests are portable records; a backend turns each into OS calls and nothing more.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "temel/hata.hpp"

namespace zelka::platform {

namespace fs = std::filesystem;

// ---- process and environment --------------------------------------------------------

// Called once at process start on the thread that stays the UI thread.
void baslat();
// The process's arguments after the program path, in UTF-8. Windows reads its wide command
// line (the C runtime's argv there is in the ANSI code page); elsewhere argv is taken as it is.
std::vector<std::string> argumanlar(int argc, char** argv);

std::optional<std::string> ortam(std::string_view ad);  // nullopt when unset
void ortamAyarla(std::string_view ad, std::string_view deger);
fs::path evKlasoru();                    // empty when unknown
std::optional<fs::path> calisanDosya();  // the running executable
fs::path geciciKlasor();
std::string_view calistirilabilirUzanti();  // ".exe" on Windows, "" elsewhere

// Folders whose rule depends on the operating system.
fs::path yerelKlasor();         // base of install and data folders
fs::path baslatKlasoru();       // the program's Start-menu (applications menu) folder
fs::path masaustu();            // the user's desktop (it may not exist yet)
fs::path belgeKlasoru();        // export folder: the profile's Documents/ZELKA
fs::path kullaniciBelgeleri();  // the user's documents folder itself (it may not exist yet)

// ---- durable files ------------------------------------------------------------------

// Pushes a file's written bytes to the disk before the call returns (fsync).
Sonuc<void> dosyaKalici(const fs::path& dosya);
// Pushes a folder's entries (a rename, a new link) to the disk (fsync of the folder).
Sonuc<void> klasorKalici(const fs::path& klasor);

// Holds the file (made when missing) against every other holder of it, in this process or
// another, until the returned handle goes; waits while another holds it. The system drops the
// hold of a process that ends however it ends, so a writer that died never blocks the next.
Sonuc<std::shared_ptr<void>> dosyaTut(const fs::path& dosya);

// A hint for a large buffer that is about to be filled: back it with large pages where the
// system offers them, so that filling it takes far fewer page faults. Contents unaffected.
void buyukSayfaIste(void* bellek, std::size_t boyut);

// ---- dialogs ------------------------------------------------------------------------

void mesaj(const std::string& baslik, const std::string& metin);
// A yes-or-no question. With `sure`, a question nobody answers within it takes its "no".
bool soru(const std::string& baslik, const std::string& metin,
          std::optional<std::chrono::milliseconds> sure = std::nullopt);

// ---- processes ----------------------------------------------------------------------

// Starts a program with arguments, detached, without waiting.
Sonuc<void> baslatProgram(const fs::path& program, const std::vector<std::string>& argumanlar);
// Hands an address to the system's default handler; failures are ignored.
void adresAc(const std::string& adres);
// Shows a file selected in the file manager; failures are ignored.
void dosyaGoster(const fs::path& dosya);
// Taskbar identity of the whole process; set before the window exists.
void gorevCubuguKimligi(const std::string& kimlik);

// ---- browser runtime ----------------------------------------------------------------

// The installed runtime's version; empty text and no error when none is installed.
Sonuc<std::string> calismaZamaniSurumu();
// Whether the runtime is new enough for the full lock-down settings.
bool calismaZamaniYeniMi();
// Whether the program's own way to the runtime is missing: on Windows the loader library,
// neither on disk nor built into the executable. A missing loader is no missing runtime.
bool calismaZamaniYukleyicisiYok();
// When the loader cannot be reached but a file of its name lies beside the program: what is
// wrong with that file, in the user's words (a 32-bit copy, another DLL of that name), as the
// end of a sentence. Nothing when there is no such file.
std::optional<std::string> calismaZamaniYukleyiciKusuru();

// ---- windows (native handle = the top-level window) ----------------------------------

struct Yerlesim {
    uint32_t ShowCmd = 1;                // 1 normal, 2 minimised, 3 maximised
    int32_t L = 0, T = 0, R = 0, B = 0;  // the normal (restored) rectangle
    bool BuyukDoner = false;             // minimised: it comes back maximised, not at the normal rectangle
};

// Safe from any thread.
bool pencereVar(void* pencere);
std::optional<Yerlesim> yerlesimOku(void* pencere);
// UI thread, before the first show: applies and shows the window.
bool yerlesimUygula(void* pencere, const Yerlesim& y);
// Whether any attached monitor touches the rectangle.
bool monitorVar(int32_t L, int32_t T, int32_t R, int32_t B);

// UI thread only.
bool tamEkranGir(void* pencere);  // false when the window's monitor cannot be found
void tamEkranCik(void* pencere);
void koyuBaslik(void* pencere);
void simgeYukle(void* pencere, const fs::path& icoDosyasi);
void kucult(void* pencere);

// ---- installation -------------------------------------------------------------------

struct Kisayol {
    fs::path dosya;  // the shortcut file, without extension (the backend adds its own)
    fs::path hedef;  // the executable started
    std::string argumanlar;
    fs::path simge;  // icon file
    std::string aciklama;
    std::string kimlik;  // taskbar identity of what it starts
};

struct KaldirmaKaydi {
    std::string anahtar;  // "ZELKA-Masaustu" or "ZELKA-" + key
    std::string DisplayName;
    std::string DisplayVersion;
    std::string Publisher;
    fs::path DisplayIcon;
    fs::path kurulu;  // the installed executable (its UninstallString runs it with --kaldir)
    std::optional<std::string> URLInfoAbout;
    std::vector<Kisayol> menuKisayollari;  // where the backend hangs its removal action
};

std::string_view kisayolUzantisi();  // ".lnk" on Windows, ".desktop" elsewhere
Sonuc<void> kisayollarOlustur(const std::vector<Kisayol>& kisayollar);
Sonuc<void> kaldirmaKaydiYaz(const KaldirmaKaydi& kayit);
Sonuc<void> kaldirmaKaydiSil(const std::string& anahtar);
// Whether the uninstall entry of that name is there: an installation without one cannot be
// removed by the user, so it does not count as installed.
bool kaldirmaKaydiVar(const std::string& anahtar);

// Where a user removes an installed program: the system's list of installed programs
// (Windows), or the "Kaldır" action of the program's own menu entry.
enum class KaldirmaYeri { ProgramListesi, MenuEylemi };
KaldirmaYeri kaldirmaYeri();
// What a removal deletes once this process has ended (its program file may be in use until
// then): the files, then the folders that are empty by then, in the order given. Absolute
// paths, without links between the folder checked and what is deleted.
struct Silinecekler {
    std::vector<fs::path> dosyalar;
    std::vector<fs::path> klasorler;
    bool operator==(const Silinecekler&) const = default;
};
// Carries it out after this process has ended; never fails visibly.
void gecikmeliSil(const Silinecekler& silinecekler);

// ---- start at login -----------------------------------------------------------------

// A program the system starts when the user logs in: a desktop entry in the XDG autostart
// folder, or a value under the per-user Run key on Windows. `ad` names it in both places.
struct OturumGirdisi {
    std::string ad;    // the program's display name
    fs::path program;  // started without arguments
    fs::path simge;
    std::string aciklama;
    std::string kimlik;  // taskbar identity of what it starts
};

Sonuc<void> oturumGirdisiYaz(const OturumGirdisi& g);
// A missing entry is no error.
Sonuc<void> oturumGirdisiSil(const std::string& ad);
bool oturumGirdisiVar(const std::string& ad);

}  // namespace zelka::platform
