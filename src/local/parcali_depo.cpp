#include "local/parcali_depo.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "local/belge_durumu.hpp"
#include "local/depo.hpp"
#include "temel/utf8.hpp"

namespace zelka {

namespace fs = std::filesystem;

void Ozet::ekle(std::string_view bayt) {
    std::uint64_t h = h_;
    for (const char c : bayt) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    h_ = h;
}

std::string Ozet::metin() const {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h_));
    return s;
}

std::string metinOzeti(std::string_view bayt) {
    Ozet o;
    o.ekle(bayt);
    return o.metin();
}

struct ParcaliDepo::Okuma {
    std::string metin;
    std::size_t konum = 0;
};

struct ParcaliDepo::Yazma {
    std::string ad;
    fs::path yol, gecici;
    std::ofstream out;
    std::uint64_t boyut = 0;
    Ozet ozet;
    bool bozuk = false;
};

namespace {

// Where a piece of at most n bytes from `bas` may end without cutting a UTF-8 character:
// a little earlier when the byte after it continues one. A piece is never empty: a unit
// longer than the piece (none is, at the sizes used) would be cut anywhere.
std::size_t parcaSonu(std::string_view s, std::size_t bas, std::size_t n) {
    const std::size_t son = std::min(s.size(), bas + n);
    const std::size_t k = utf8Sinir(s, son);
    return k > bas ? k : son;
}

}  // namespace

ParcaliDepo::ParcaliDepo() = default;

ParcaliDepo::~ParcaliDepo() { kapat(); }

void ParcaliDepo::sirala(std::function<void()> is) {
    std::lock_guard<std::mutex> k(kilit_);
    if (kapaniyor_) return;
    // The thread starts with the first request: a window whose page never asks has none.
    if (!is_.joinable()) is_ = std::thread([this] { calis(); });
    isler_.push_back(std::move(is));
    uyandir_.notify_one();
}

void ParcaliDepo::calis() {
    for (;;) {
        std::function<void()> is;
        {
            std::unique_lock<std::mutex> k(kilit_);
            uyandir_.wait(k, [this] { return kapaniyor_ || !isler_.empty(); });
            if (isler_.empty()) break;  // closing, and nothing left to do
            is = std::move(isler_.front());
            isler_.pop_front();
        }
        is();
    }
    // A text not finished by now never will be: no name points at its temporary file.
    while (!yazmalar_.empty()) yazmayiBirak(yazmalar_.begin()->first);
    okumalar_.clear();
}

void ParcaliDepo::kapat() {
    {
        std::lock_guard<std::mutex> k(kilit_);
        kapaniyor_ = true;
    }
    uyandir_.notify_all();
    if (is_.joinable() && is_.get_id() != std::this_thread::get_id()) is_.join();
}

void ParcaliDepo::yazmayiBirak(std::uint64_t oturum) {
    auto it = yazmalar_.find(oturum);
    if (it == yazmalar_.end()) return;
    Yazma& y = *it->second;
    if (y.out.is_open()) y.out.close();
    std::error_code ec;
    fs::remove(y.gecici, ec);
    yazmalar_.erase(it);
}

void ParcaliDepo::ac(std::string ad, std::string bilinen, std::function<void(Acilis)> sonuc) {
    sirala([this, ad = std::move(ad), bilinen = std::move(bilinen), sonuc = std::move(sonuc)] {
        Acilis a;
        const BelgeBilgisi bilgi = belgeBilgisi(ad, false);
        a.damga = bilgi.damga;
        a.boyut = bilgi.boyut;
        auto o = std::make_unique<Okuma>();
        o->metin = veriOku(ad);
        if (!o->metin.empty()) {
            a.ozet = metinOzeti(o->metin);
            a.boyut = o->metin.size();
            a.utf8 = utf8Gecerli(o->metin);
            if (!bilinen.empty() && a.ozet == bilinen) {
                a.ayni = true;
            } else {
                while (okumalar_.size() >= EN_COK_OKUMA) okumalar_.erase(okumalar_.begin());
                a.oturum = ++sonOturum_;
                okumalar_.emplace(a.oturum, std::move(o));
            }
        }
        sonuc(std::move(a));
    });
}

void ParcaliDepo::parca(std::uint64_t oturum, std::function<void(std::optional<std::string>)> sonuc) {
    sirala([this, oturum, sonuc = std::move(sonuc)] {
        auto it = okumalar_.find(oturum);
        if (it == okumalar_.end()) return sonuc(std::nullopt);
        Okuma& o = *it->second;
        const std::size_t son = parcaSonu(o.metin, o.konum, PARCA);
        std::string p = o.metin.substr(o.konum, son - o.konum);
        o.konum = son;
        if (p.empty()) okumalar_.erase(it);
        sonuc(std::move(p));
    });
}

void ParcaliDepo::yazAc(std::string ad, std::function<void(std::uint64_t)> sonuc) {
    sirala([this, ad = std::move(ad), sonuc = std::move(sonuc)] {
        const auto yol = veriYolu(ad);
        if (!yol) return sonuc(0);
        std::error_code ec;
        fs::create_directories(yol->parent_path(), ec);
        auto y = std::make_unique<Yazma>();
        y->ad = ad;
        y->yol = *yol;
        y->gecici = veriGeciciYolu(*yol);
        y->out.open(y->gecici, std::ios::binary | std::ios::trunc);
        if (!y->out) {
            fs::remove(y->gecici, ec);
            return sonuc(0);
        }
        while (yazmalar_.size() >= EN_COK_YAZMA) yazmayiBirak(yazmalar_.begin()->first);
        const std::uint64_t n = ++sonOturum_;
        yazmalar_.emplace(n, std::move(y));
        sonuc(n);
    });
}

void ParcaliDepo::yazParca(std::uint64_t oturum, std::string metin, std::function<void(bool)> sonuc) {
    sirala([this, oturum, metin = std::move(metin), sonuc = std::move(sonuc)] {
        auto it = yazmalar_.find(oturum);
        if (it == yazmalar_.end() || it->second->bozuk) return sonuc(false);
        Yazma& y = *it->second;
        bool iyi = y.boyut + metin.size() <= EN_BUYUK_BELGE;
        if (iyi) {
            y.out.write(metin.data(), static_cast<std::streamsize>(metin.size()));
            iyi = static_cast<bool>(y.out);
        }
        if (!iyi) {
            // Kept as a failed session, so that the pieces after it and the end fail too.
            y.bozuk = true;
            y.out.close();
            std::error_code ec;
            fs::remove(y.gecici, ec);
            return sonuc(false);
        }
        y.boyut += metin.size();
        y.ozet.ekle(metin);
        sonuc(true);
    });
}

void ParcaliDepo::yazBitir(std::uint64_t oturum, std::function<void(Yazim)> sonuc) {
    bitir(oturum, std::nullopt, std::move(sonuc));
}

void ParcaliDepo::yazBitirEger(std::uint64_t oturum, std::string beklenen, std::function<void(Yazim)> sonuc) {
    bitir(oturum, std::move(beklenen), std::move(sonuc));
}

void ParcaliDepo::bitir(std::uint64_t oturum, std::optional<std::string> beklenen, std::function<void(Yazim)> sonuc) {
    sirala([this, oturum, beklenen = std::move(beklenen), sonuc = std::move(sonuc)] {
        auto it = yazmalar_.find(oturum);
        if (it == yazmalar_.end()) return sonuc({});
        Yazma& y = *it->second;
        Yazim r;
        if (!y.bozuk) {
            y.out.close();
            if (!y.out.fail()) {
                std::function<bool()> kosul;
                if (beklenen) {
                    kosul = [&] {
                        const std::string simdi = veriOku(y.ad);
                        r.degisti = (simdi.empty() ? std::string() : metinOzeti(simdi)) != *beklenen;
                        return !r.degisti;
                    };
                }
                r.tamam = veriYerlestirEger(y.yol, y.gecici, kosul) == Yerlestirme::Tamam;
                if (r.tamam) r.ozet = y.ozet.metin();
            }
        }
        yazmayiBirak(oturum);  // removes what is left of the temporary file
        sonuc(std::move(r));
    });
}

void ParcaliDepo::yazIptal(std::uint64_t oturum) {
    sirala([this, oturum] { yazmayiBirak(oturum); });
}

}  // namespace zelka
