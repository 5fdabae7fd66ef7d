/*
 * Decides what a removal may delete and words what the user is told about the rest; nothing is
 * deleted here. A plan is made by resolving the links in the local and program folders, checking
 * that one lies inside the other, collecting the known files and subfolders, then scanning for
 * anything unknown. The finding is kept in kalan, which kalanNotu turns into a sentence.
 * kaldirmaPlaniYap is the entry that first checks the system's folders.
 */
#include "install/kaldirma.hpp"

#include <algorithm>
#include <set>
#include <system_error>

#include "platform/klasorler.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace fs = std::filesystem;

namespace {

// Whether `ic` lies strictly inside `dis`, element by element.
bool altinda(const fs::path& ic, const fs::path& dis) {
    // Comparing whole elements keeps /a/bc from counting as inside /a/b, which a text prefix test
    // would accept. Equal paths give false, so the local folder itself can't be planned for
    // removal.
    auto d = dis.begin();
    auto i = ic.begin();
    for (; d != dis.end(); ++d, ++i) {
        if (d->empty()) continue;  // a trailing separator
        if (i == ic.end() || *i != *d) return false;
    }
    for (; i != ic.end(); ++i)
        if (!i->empty()) return true;
    return false;
}

fs::file_type tur(const fs::path& p) {
    // symlink_status looks at the link itself, not its target. An error other than a missing path
    // gives a type that is not not_found, so an unreadable path isn't taken for an absent one.
    std::error_code ec;
    return fs::symlink_status(p, ec).type();
}

}  // namespace

Sonuc<KaldirmaPlani> kaldirmaPlani(const fs::path& yerel, const fs::path& klasor, const std::vector<fs::path>& dosyalar,
                                   const std::vector<fs::path>& altKlasorler) {
    if (yerel.empty() || !yerel.is_absolute()) return kullaniciHatasi("kullanıcı klasörünüz belirlenemedi");
    KaldirmaPlani p;
    p.klasor = klasor;
    // A folder that is already gone gives a plan with nothing to delete. A dangling link still
    // counts as present and ends as Okunamadi below.
    if (tur(klasor) == fs::file_type::not_found) return p;

    // Where the folder really is: a link on the way (Programs itself a link, say) may lead
    // anywhere, and nothing outside the local folder is ours to delete.
    std::error_code ec;
    // Both paths are resolved, since altinda compares names only: a link in just one of them would
    // make the comparison meaningless.
    const fs::path Y = fs::canonical(yerel, ec);
    if (ec) {
        p.kalan = KaldirmaPlani::Kalan::Okunamadi;
        return p;
    }
    const fs::path K = fs::canonical(klasor, ec);
    if (ec) {
        p.kalan = KaldirmaPlani::Kalan::Okunamadi;
        return p;
    }
    if (!altinda(K, Y)) {
        p.kalan = KaldirmaPlani::Kalan::Baglanti;
        return p;
    }
    if (tur(K) != fs::file_type::directory) {
        p.kalan = KaldirmaPlani::Kalan::BaskaDosyalar;
        return p;
    }

    // Subfolders are used only when they are real folders right here.
    std::set<fs::path> altlar;
    // A subfolder that is a link is left out, because deleting through it would reach files
    // elsewhere.
    for (const auto& a : altKlasorler)
        if (tur(K / a) == fs::file_type::directory) altlar.insert(a);
    std::set<fs::path> bilinen;  // names of the folder and its subfolders that are ours
    for (const auto& f : dosyalar) {
        const fs::path ust = f.parent_path();
        // A file in a subfolder that was refused is skipped; one directly in the folder has an
        // empty parent and passes.
        if (!ust.empty() && !altlar.contains(ust)) continue;
        bilinen.insert(f);
        const auto t = tur(K / f);
        // Paths are built on the resolved K, so no link leading to the folder is followed again
        // later. A listed symlink stands for the link, not its target.
        if (t == fs::file_type::regular || t == fs::file_type::symlink) p.sil.dosyalar.push_back(K / f);
    }
    for (const auto& a : altKlasorler) {
        if (!altlar.contains(a)) continue;
        bilinen.insert(a);
        p.sil.klasorler.push_back(K / a);
    }
    // The folder itself comes last, after the subfolders that must be gone before it is empty.
    p.sil.klasorler.push_back(K);

    // Anything else in the folder or its subfolders keeps them from going.
    auto baskaVar = [&](const fs::path& alt) {
        std::error_code e;
        // A failed open or step sets e and ends the loop. The return below then answers true, so a
        // folder that can't be read counts as holding something foreign.
        for (fs::directory_iterator it(K / alt, e), son; !e && it != son; it.increment(e)) {
            const fs::path ad = alt.empty() ? it->path().filename() : alt / it->path().filename();
            if (!bilinen.contains(ad)) return true;
            // A known name isn't enough: a directory bearing the name of one of our files is in
            // bilinen but not in altlar, and its contents are unknown.
            if (tur(it->path()) == fs::file_type::directory && !altlar.contains(ad)) return true;
        }
        return static_cast<bool>(e);
    };
    bool kalir = baskaVar({});
    for (const auto& a : altlar) kalir = kalir || baskaVar(a);
    // sil keeps its entries even so: the known files are still listed for deletion, and kalan
    // records that something else is there.
    if (kalir) p.kalan = KaldirmaPlani::Kalan::BaskaDosyalar;
    return p;
}

std::string kalanNotu(const KaldirmaPlani& p) {
    // Shows the path as it was asked for, not the resolved one, so the user recognises it.
    const std::string yol = yolMetni(p.klasor);
    switch (p.kalan) {
        case KaldirmaPlani::Kalan::Yok:
            return {};
        case KaldirmaPlani::Kalan::BaskaDosyalar:
            return "\n\nProgram klasöründe kurulumun yapmadığı dosyalar da vardı: onlar ve klasör yerinde kaldı.\n" +
                   yol;
        case KaldirmaPlani::Kalan::Baglanti:
            return "\n\nProgram klasörüne yerel klasörün dışına giden bir bağlantı üzerinden ulaşılıyor; ona "
                   "dokunulmadı.\n" +
                   yol;
        case KaldirmaPlani::Kalan::Okunamadi:
            return "\n\nProgram klasörü okunamadığı için ona dokunulmadı.\n" + yol;
    }
    return {};
}

Sonuc<void> kurulumKlasorleriBelli() {
    // A relative or empty folder would make the work depend on where the program was started, so
    // each of the three must be known first.
    if (auto y = yerelBul(); !y) return ilet(y);
    const fs::path menu = platform::baslatKlasoru();
    if (menu.empty() || !menu.is_absolute()) return kullaniciHatasi("menü klasörü belirlenemedi");
    const fs::path masa = platform::masaustu();
    if (masa.empty() || !masa.is_absolute()) return kullaniciHatasi("masaüstü klasörü belirlenemedi");
    return {};
}

Sonuc<KaldirmaPlani> kaldirmaPlaniYap(const fs::path& klasor, const std::vector<fs::path>& dosyalar,
                                      const std::vector<fs::path>& altKlasorler) {
    // Checked before planning, so an error returned from here means that nothing has been changed
    // yet, as kaldirilamadiMesaji tells the user.
    if (auto k = kurulumKlasorleriBelli(); !k) return ilet(k);
    return kaldirmaPlani(yerel(), klasor, dosyalar, altKlasorler);
}

std::string kaldirilamadiMesaji(const std::string& ad, const Hata& h) {
    return ad + " kaldırılamadı: " + h.metin + ".\n\nHiçbir dosyaya dokunulmadı.";
}

}  // namespace zelka
