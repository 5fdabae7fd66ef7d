#include "platform/fake/sahte.hpp"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>

#include "temel/kullanici_klasorleri.hpp"
#include "temel/yol.hpp"

namespace zelka::sahte {

Durum& durum() {
    static Durum d;
    return d;
}

void sifirla() { durum() = Durum{}; }

SahteWebView::SahteWebView(ViewOptions s) : secenek(std::move(s)) { durum().webviewlar.push_back(this); }

SahteWebView::~SahteWebView() { std::erase(durum().webviewlar, this); }

void SahteWebView::kullaniciKapatir() {
    durum().olaylar.push_back("kapatildi");
    if (secenek.Window.OnClosing) secenek.Window.OnClosing(this);
    durum().pencereler[this].var = false;
}

void SahteWebView::Run() {
    calisti = true;
    durum().olaylar.push_back("Run");
    dondur();
    if (durum().calisirken) durum().calisirken(*this);
    dondur();
}

}  // namespace zelka::sahte

namespace zelka {

std::unique_ptr<WebView> NewWithOptions(ViewOptions secenekler) {
    auto& d = sahte::durum();
    if (d.pencereAcilamaz) return nullptr;
    auto w = std::make_unique<sahte::SahteWebView>(std::move(secenekler));
    d.pencereler[w.get()];
    auto& tanim = w->secenek.Window;
    if (tanim.OnCreated) tanim.OnCreated(w.get());
    return w;
}

}  // namespace zelka

namespace zelka::platform {

using sahte::durum;

void baslat() {}
std::vector<std::string> argumanlar(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::optional<std::string> ortam(std::string_view ad) {
    auto& o = durum().ortam;
    if (auto it = o.find(std::string(ad)); it != o.end()) return it->second;
    return std::nullopt;
}
void ortamAyarla(std::string_view ad, std::string_view deger) { durum().ortam[std::string(ad)] = deger; }
fs::path evKlasoru() { return durum().ev; }
std::optional<fs::path> calisanDosya() { return durum().exe; }
fs::path geciciKlasor() { return durum().gecici; }
std::string_view calistirilabilirUzanti() { return ".exe"; }

fs::path yerelKlasor() { return yerelKuraliWindows(ortam("LOCALAPPDATA"), evKlasoru()); }

fs::path baslatKlasoru() {
    fs::path kok = ortam("APPDATA").value_or("");
    return temiz(kok / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "ZELKA");
}

fs::path masaustu() {
    const fs::path profil = ortam("USERPROFILE").value_or("");
    if (dirVar(profil / "Desktop")) return temiz(profil / "Desktop");
    return temiz(profil / "OneDrive" / "Desktop");
}

fs::path kullaniciBelgeleri() { return temiz(fs::path(ortam("USERPROFILE").value_or("")) / "Documents"); }

fs::path belgeKlasoru() { return temiz(fs::path(ortam("USERPROFILE").value_or("")) / "Documents" / "ZELKA"); }

void mesaj(const std::string& baslik, const std::string& metin) { durum().mesajlar.emplace_back(baslik, metin); }

bool soru(const std::string& baslik, const std::string& metin, std::optional<std::chrono::milliseconds> sure) {
    auto& d = durum();
    d.sorular.emplace_back(baslik, metin);
    d.soruSureleri.push_back(sure);
    if (d.soruCevaplari.empty()) return false;
    const bool c = d.soruCevaplari.front();
    d.soruCevaplari.pop_front();
    return c;
}

Sonuc<void> baslatProgram(const fs::path& program, const std::vector<std::string>& argumanlar) {
    auto& d = durum();
    if (d.baslatmaHatasi) return hata(*d.baslatmaHatasi);
    d.baslatilanlar.push_back({program, argumanlar});
    return {};
}

void adresAc(const std::string& adres) { durum().acilanAdresler.push_back(adres); }
void dosyaGoster(const fs::path& dosya) { durum().gosterilenDosyalar.push_back(dosya); }
void gorevCubuguKimligi(const std::string& kimlik) { durum().kimlikler.push_back(kimlik); }

Sonuc<std::string> calismaZamaniSurumu() { return durum().calismaZamani; }
bool calismaZamaniYeniMi() { return durum().yeniCalismaZamani; }
bool calismaZamaniYukleyicisiYok() { return durum().yukleyiciYok; }
std::optional<std::string> calismaZamaniYukleyiciKusuru() { return durum().yukleyiciKusuru; }

bool pencereVar(void* p) {
    auto& m = durum().pencereler;
    auto it = m.find(p);
    return it != m.end() && it->second.var;
}

std::optional<Yerlesim> yerlesimOku(void* p) {
    auto& m = durum().pencereler;
    auto it = m.find(p);
    if (it == m.end()) return std::nullopt;
    return it->second.yerlesim;
}

bool yerlesimUygula(void* p, const Yerlesim& y) {
    auto& pd = durum().pencereler[p];
    pd.uygulanan = y;
    pd.yerlesim = y;
    return true;
}

bool monitorVar(int32_t L, int32_t T, int32_t R, int32_t B) {
    for (const auto& m : durum().monitorler)
        if (L < m.R && R > m.L && T < m.B && B > m.T) return true;
    return false;
}

bool tamEkranGir(void* p) {
    if (durum().tamEkranGirilemez) return false;
    durum().pencereler[p].tamEkran = true;
    return true;
}
void tamEkranCik(void* p) { durum().pencereler[p].tamEkran = false; }
void koyuBaslik(void* p) {
    durum().pencereler[p].koyu = true;
    durum().olaylar.push_back("koyuBaslik");
}
void simgeYukle(void* p, const fs::path& ico) {
    durum().pencereler[p].simgeler.push_back(ico);
    durum().olaylar.push_back("simgeYukle");
}
void kucult(void* p) { durum().pencereler[p].kucuk = true; }

std::string_view kisayolUzantisi() { return ".lnk"; }

Sonuc<void> kisayollarOlustur(const std::vector<Kisayol>& kisayollar) {
    auto& d = durum();
    d.kisayolCagrilari.push_back(kisayollar);
    if (d.kisayolHatasi) return hata(*d.kisayolHatasi);
    // Like the real script: each shortcut file is saved in turn, and saving into a folder
    // that is not there fails there.
    for (const auto& k : kisayollar) {
        fs::path dosya = k.dosya;
        dosya += ".lnk";
        std::ofstream out(dosya, std::ios::binary | std::ios::trunc);
        out << "lnk " << k.kimlik;
        if (!out) return hata(dosya.string() + ": kaydedilemedi");
    }
    return {};
}

Sonuc<void> kaldirmaKaydiYaz(const KaldirmaKaydi& kayit) {
    auto& d = durum();
    d.kayitlar.push_back(kayit);
    if (d.kayitHatasi) return hata(*d.kayitHatasi);
    d.mevcutKayitlar.insert(kayit.anahtar);
    return {};
}

Sonuc<void> kaldirmaKaydiSil(const std::string& anahtar) {
    durum().silinenKayitlar.push_back(anahtar);
    durum().mevcutKayitlar.erase(anahtar);
    return {};
}

bool kaldirmaKaydiVar(const std::string& anahtar) { return durum().mevcutKayitlar.contains(anahtar); }

KaldirmaYeri kaldirmaYeri() { return durum().kaldirmaYeri; }

void gecikmeliSil(const Silinecekler& s) { durum().gecikmeliSilinenler.push_back(s); }

Sonuc<void> oturumGirdisiYaz(const OturumGirdisi& g) {
    auto& d = durum();
    if (d.oturumHatasi) return hata(*d.oturumHatasi);
    d.oturumGirdileri[g.ad] = g;
    return {};
}

Sonuc<void> oturumGirdisiSil(const std::string& ad) {
    auto& d = durum();
    if (d.oturumHatasi && d.oturumGirdileri.contains(ad)) return hata(*d.oturumHatasi);
    d.oturumGirdileri.erase(ad);
    return {};
}

bool oturumGirdisiVar(const std::string& ad) { return durum().oturumGirdileri.contains(ad); }

Sonuc<void> dosyaKalici(const fs::path& dosya) {
    auto& d = durum();
    d.kaliciCagrilar.push_back("dosya " + dosya.generic_string());
    if (d.kaliciKanca) d.kaliciKanca(d.kaliciCagrilar.back());
    if (d.kaliciHatasi) return hata(*d.kaliciHatasi);
    return {};
}

Sonuc<void> klasorKalici(const fs::path& klasor) {
    auto& d = durum();
    d.kaliciCagrilar.push_back("klasor " + klasor.generic_string());
    if (d.kaliciKanca) d.kaliciKanca(d.kaliciCagrilar.back());
    if (d.kaliciHatasi) return hata(*d.kaliciHatasi);
    return {};
}

Sonuc<std::shared_ptr<void>> dosyaTut(const fs::path& dosya) {
    static std::mutex kilit;
    static std::condition_variable birakildi;
    static std::set<std::string> tutulan;
    const std::string ad = dosya.generic_string();
    std::unique_lock<std::mutex> k(kilit);
    auto& d = durum();
    if (d.tutmaHatasi) return hata(*d.tutmaHatasi);
    birakildi.wait(k, [&] { return !tutulan.contains(ad); });
    tutulan.insert(ad);
    d.tutmaCagrilar.push_back("tut " + ad);
    return std::shared_ptr<void>(nullptr, [ad](void*) {
        {
            std::lock_guard<std::mutex> k2(kilit);
            tutulan.erase(ad);
            durum().tutmaCagrilar.push_back("birak " + ad);
        }
        birakildi.notify_all();
    });
}

void buyukSayfaIste(void*, std::size_t) {}

}  // namespace zelka::platform
