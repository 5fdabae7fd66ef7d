#pragma once
// The in-memory backend for unit tests: records what the core asks for and answers
// from a script the test sets up. It follows the Windows conventions (".exe", ".lnk",
// the profile-folder rules) so that tests read like the system's own examples.
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "shell/webview.hpp"

namespace zelka::sahte {

namespace fs = std::filesystem;

struct Baslatilan {
    fs::path program;
    std::vector<std::string> argumanlar;
};

struct Monitor {
    int32_t L, T, R, B;
};

class SahteWebView;

struct PencereDurumu {
    std::optional<platform::Yerlesim> yerlesim = platform::Yerlesim{1, 0, 0, 800, 600};
    bool var = true;
    bool tamEkran = false;
    bool koyu = false;
    bool kucuk = false;
    std::vector<fs::path> simgeler;
    std::optional<platform::Yerlesim> uygulanan;
};

struct Durum {
    std::map<std::string, std::string> ortam;
    fs::path ev = "C:/Users/ayse";
    std::optional<fs::path> exe = fs::path("C:/Users/ayse/Downloads/ZELKA.exe");
    fs::path gecici = "C:/Users/ayse/AppData/Local/Temp";

    std::vector<std::pair<std::string, std::string>> mesajlar;
    std::vector<std::pair<std::string, std::string>> sorular;
    std::deque<bool> soruCevaplari;  // empty: No
    // The patience of each question asked, in order; nothing for one that waits for ever.
    std::vector<std::optional<std::chrono::milliseconds>> soruSureleri;

    std::vector<Baslatilan> baslatilanlar;
    std::optional<std::string> baslatmaHatasi;
    std::vector<std::string> acilanAdresler;
    std::vector<fs::path> gosterilenDosyalar;
    std::vector<std::string> kimlikler;

    Sonuc<std::string> calismaZamani = std::string("120.0.2210.91");
    bool yukleyiciYok = false;                   // the runtime's loader library cannot be reached
    std::optional<std::string> yukleyiciKusuru;  // what is wrong with the file beside the program
    bool yeniCalismaZamani = true;

    std::vector<Monitor> monitorler{{0, 0, 1920, 1080}};
    std::map<void*, PencereDurumu> pencereler;
    bool tamEkranGirilemez = false;

    // The fake saves each shortcut file (its name + ".lnk") as the real script would,
    // up to the first failure; kisayolHatasi fails the step before the first one.
    std::vector<std::vector<platform::Kisayol>> kisayolCagrilari;
    std::optional<std::string> kisayolHatasi;
    std::vector<platform::KaldirmaKaydi> kayitlar;  // every write asked for
    std::optional<std::string> kayitHatasi;         // the entry's write fails with this
    std::set<std::string> mevcutKayitlar;           // the entries now there
    std::vector<std::string> silinenKayitlar;
    platform::KaldirmaYeri kaldirmaYeri = platform::KaldirmaYeri::ProgramListesi;
    std::vector<platform::Silinecekler> gecikmeliSilinenler;

    // Start at login: the entries now there, by name; a write fails with oturumHatasi.
    std::map<std::string, platform::OturumGirdisi> oturumGirdileri;
    std::optional<std::string> oturumHatasi;

    // Durable writes: each flush in order, "dosya " or "klasor " + path; with kaliciHatasi set
    // every flush fails with that text. Nothing reaches a disk here.
    std::vector<std::string> kaliciCagrilar;
    std::optional<std::string> kaliciHatasi;
    std::function<void(const std::string&)> kaliciKanca;  // sees each flush as it happens
    // Holds (dosyaTut): "tut " + path as each is taken, "birak " + path as it goes. Holds of
    // one path exclude each other within the process; tutmaHatasi makes taking one fail.
    std::vector<std::string> tutmaCagrilar;
    std::optional<std::string> tutmaHatasi;

    // Window shell
    // The window's steps in order: "SetSize 900x600/2", "koyuBaslik", "simgeYukle", "Init",
    // "SetHtml", "Navigate <address>", "Run", "Destroy".
    std::vector<std::string> olaylar;
    bool pencereAcilamaz = false;
    std::vector<SahteWebView*> webviewlar;
    std::function<void(SahteWebView&)> calisirken;  // what "the user" does while Run runs
};

Durum& durum();
void sifirla();

class SahteWebView final : public WebView {
public:
    explicit SahteWebView(ViewOptions s);
    ~SahteWebView() override;

    void Destroy() override {
        yokEdildi = true;
        durum().olaylar.push_back("Destroy");
    }
    void Eval(const std::string& b) override { evaller.push_back(b); }
    void Init(const std::string& b) override {
        initler.push_back(b);
        durum().olaylar.push_back("Init");
    }
    void Navigate(const std::string& a) override {
        gidilenler.push_back(a);
        durum().olaylar.push_back("Navigate " + a);
    }
    void Run() override;
    void SetHtml(const std::string& h) override {
        htmller.push_back(h);
        durum().olaylar.push_back("SetHtml");
    }
    void SetSize(int w, int h, Hint hint) override {
        boyutlar.push_back({w, h, hint});
        durum().olaylar.push_back("SetSize " + std::to_string(w) + "x" + std::to_string(h) + "/" +
                                  std::to_string(static_cast<int>(hint)));
    }
    void SetTitle(const std::string& t) override { basliklar.push_back(t); }
    void Terminate() override { sonlandirildi = true; }
    // The user closes the window: the shell's closing call, then the window is gone.
    void kullaniciKapatir();
    void* Window() override { return this; }

    // Drains the dispatch queue as the loop would.
    void dondur() { kuyruguCalistir(); }

    struct Boyut {
        int w, h;
        Hint hint;
    };
    ViewOptions secenek;
    std::vector<std::string> evaller, initler, gidilenler, htmller, basliklar;
    std::vector<Boyut> boyutlar;
    bool yokEdildi = false, sonlandirildi = false, calisti = false;
    std::atomic<int> uyandirma{0};  // Dispatch may come from any thread

protected:
    void uyandir() override { ++uyandirma; }
};

}  // namespace zelka::sahte
