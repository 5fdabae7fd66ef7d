#include "windows/baslatici.hpp"

#include <memory>

#include "install/betikler.hpp"
#include "install/kurulum.hpp"
#include "platform/klasorler.hpp"
#include "platform/platform.hpp"
#include "temel/gomulu.hpp"
#include "temel/katalog.hpp"
#include "temel/yol.hpp"
#include "windows/baslatici_sayfa.hpp"
#include "windows/pencere.hpp"
#include "yapi_ayarlari.hpp"

namespace zelka {

namespace {

bool programVar() { return kuruluMu() || fileVar(kurulumDosyasi()); }

}  // namespace

void uygulamaAc(const std::string& anahtar, const fs::path& calisan) {
    // Only a catalogue key ever reaches the new process's arguments.
    const uygulama* e = bul(uygulamalar(), anahtar);
    if (!e) return;
    const fs::path program = programVar() ? kurulumDosyasi() : calisan;
    if (program.empty()) return;
    (void)platform::baslatProgram(program, {"--uygulama", e->Anahtar});
}

bool AcmaAraligi::izin(const std::string& anahtar, Saat::time_point simdi) {
    auto [it, yeni] = son_.try_emplace(anahtar, simdi);
    if (!yeni && simdi - it->second < aralik_) return false;
    it->second = simdi;
    return true;
}

nlohmann::json kurCevabi(const std::vector<std::string>& masaustuAnahtarlari) {
    auto r = kur(masaustuAnahtarlari);
    if (!r) return {{"ok", false}, {"mesaj", r.error().metin}};
    return {{"ok", true}, {"mesaj", "Kuruldu: " + yolMetni(*r)}};
}

nlohmann::json kurulumDurumu() {
    // Installed only as a whole: a program left without its uninstall entry (a broken
    // installation of an earlier version) is offered installation again.
    const bool kurulu = programVar() && platform::kaldirmaKaydiVar(std::string(BASLATICI_KAYDI));
    return {{"kurulu", kurulu}, {"surum", std::string(yapi::SURUM)}, {"klasor", yolMetni(kurulumKlasoru())}};
}

void baslaticiHazirla(WebView& w, const fs::path& calisan) {
    // The page's toast shows for every click; the program starts once a second per card.
    auto aralik = std::make_shared<AcmaAraligi>(std::chrono::seconds(1));
    (void)w.Bind("zkUygulamaAc", [calisan, aralik](std::string anahtar) {
        if (aralik->izin(anahtar, AcmaAraligi::Saat::now())) uygulamaAc(anahtar, calisan);
    });
    // PowerShell runs for seconds: the window keeps answering meanwhile.
    (void)w.BindArkaPlanda("zkKur", [](std::vector<std::string> anahtarlar) { return kurCevabi(anahtarlar); });
    (void)w.Bind("zkDurum", [] { return kurulumDurumu(); });
    const std::string_view sablon = gomulu::dosya("baslatici.html").value_or("");
    w.SetHtml(baslaticiSayfasi(sablon, [](std::string_view ad) { return gomulu::dosya(ad); }));
}

bool baslatici() {
    const fs::path calisan = platform::calisanDosya().value_or(fs::path());
    return pencere("baslatici", "", std::string(yapi::URUN), 1080, 720, false,
                   [calisan](WebView& w, void*) { baslaticiHazirla(w, calisan); });
}

}  // namespace zelka
