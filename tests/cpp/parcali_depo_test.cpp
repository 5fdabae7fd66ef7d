// Large documents in pieces on a real disk: a text written piece by piece lands whole or
// not at all, with the store's backup and flushes; reading gives the stored bytes back in
// pieces that never cut a character; a page that already has the text is told so.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include "depo_ortam.hpp"
#include "local/belge_durumu.hpp"
#include "local/depo.hpp"
#include "local/parcali_depo.hpp"
#include "platform/platform.hpp"

using namespace zelka;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Runs one operation of the depo and waits for its answer.
template <class T, class F>
T bekle(F baslat) {
    std::promise<T> soz;
    auto sonuc = soz.get_future();
    baslat([&soz](T v) { soz.set_value(std::move(v)); });
    if (sonuc.wait_for(30s) != std::future_status::ready) {
        ADD_FAILURE() << "no answer";
        return T{};
    }
    return sonuc.get();
}

}  // namespace

class ParcaliDepoTest : public DepoTest {
public:
    ParcaliDepo depo;

    std::uint64_t yazAc(const std::string& ad) {
        return bekle<std::uint64_t>([&](auto f) { depo.yazAc(ad, f); });
    }
    bool parcaYaz(std::uint64_t o, std::string metin) {
        return bekle<bool>([&](auto f) { depo.yazParca(o, std::move(metin), f); });
    }
    ParcaliDepo::Yazim bitir(std::uint64_t o) {
        return bekle<ParcaliDepo::Yazim>([&](auto f) { depo.yazBitir(o, f); });
    }
    ParcaliDepo::Yazim bitirEger(std::uint64_t o, const std::string& beklenen) {
        return bekle<ParcaliDepo::Yazim>([&](auto f) { depo.yazBitirEger(o, beklenen, f); });
    }
    // A whole text written in one session and finished only over the text of digest `beklenen`.
    ParcaliDepo::Yazim yazEger(const std::string& ad, const std::string& metin, const std::string& beklenen) {
        const auto o = yazAc(ad);
        EXPECT_NE(o, 0u);
        EXPECT_TRUE(parcaYaz(o, metin));
        return bitirEger(o, beklenen);
    }
    ParcaliDepo::Acilis ac(const std::string& ad, const std::string& bilinen = "") {
        return bekle<ParcaliDepo::Acilis>([&](auto f) { depo.ac(ad, bilinen, f); });
    }
    std::optional<std::string> parca(std::uint64_t o) {
        return bekle<std::optional<std::string>>([&](auto f) { depo.parca(o, f); });
    }
    // Every piece of a read session, in order.
    std::vector<std::string> parcalar(std::uint64_t o) {
        std::vector<std::string> v;
        for (int i = 0; i < 100; ++i) {
            auto p = parca(o);
            if (!p) {
                ADD_FAILURE() << "the session ended before its end";
                break;
            }
            if (p->empty()) break;
            v.push_back(*p);
        }
        return v;
    }
    std::vector<std::string> geciciler() const {
        std::vector<std::string> v;
        for (const auto& ad : adlar(veri()))
            if (ad.find(".tmp") != std::string::npos) v.push_back(ad);
        return v;
    }
};

TEST(Ozet, SameBytesSameDigestInAnyPieces) {
    EXPECT_EQ(metinOzeti(""), "cbf29ce484222325");  // the FNV-1a offset basis
    EXPECT_EQ(metinOzeti("a"), "af63dc4c8601ec8c");
    Ozet o;
    for (const char* p : {"[{\"ad\":", "\"Çay\"", "}]"}) o.ekle(p);
    EXPECT_EQ(o.metin(), metinOzeti("[{\"ad\":\"Çay\"}]"));
    EXPECT_NE(metinOzeti("[1,2]"), metinOzeti("[2,1]"));
}

TEST_F(ParcaliDepoTest, PiecesLandAsOneTextWithTheBackupOfThePreviousOne) {
    ASSERT_TRUE(veriYaz("urunler", "[\"eski\"]"));
    const auto o = yazAc("urunler");
    ASSERT_NE(o, 0u);
    ASSERT_TRUE(parcaYaz(o, "[{\"ad\":\"Ç"));
    ASSERT_TRUE(parcaYaz(o, "ay\"},"));
    ASSERT_TRUE(parcaYaz(o, ""));
    // Until the end the stored text is the old one, and the new one has a private name.
    EXPECT_EQ(oku(veri() / "urunler.json"), "[\"eski\"]");
    ASSERT_EQ(geciciler().size(), 1u);
    EXPECT_EQ(geciciler()[0].rfind("urunler.json.tmp.", 0), 0u);
    ASSERT_TRUE(parcaYaz(o, "{\"ad\":\"Su\"}]"));
    d().kaliciCagrilar.clear();
    const auto r = bitir(o);
    const std::string yeni = "[{\"ad\":\"Çay\"},{\"ad\":\"Su\"}]";
    EXPECT_TRUE(r.tamam);
    EXPECT_EQ(r.ozet, metinOzeti(yeni));
    EXPECT_EQ(oku(veri() / "urunler.json"), yeni);
    EXPECT_EQ(oku(veri() / "urunler.json.bak"), "[\"eski\"]");
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
    // Flushed as veriYaz flushes: the file before its rename, the folder after.
    ASSERT_EQ(d().kaliciCagrilar.size(), 2u);
    EXPECT_EQ(d().kaliciCagrilar[0].rfind("dosya " + (veri() / "urunler.json.tmp.").generic_string(), 0), 0u);
    EXPECT_EQ(d().kaliciCagrilar[1], "klasor " + veri().generic_string());
    // The session is over.
    EXPECT_FALSE(parcaYaz(o, "x"));
    EXPECT_FALSE(bitir(o).tamam);
}

// Whatever goes wrong before the end, the stored text and its backup stay as they were
// and no temporary file is left.
TEST_F(ParcaliDepoTest, FailuresLeaveTheStoredTextAlone) {
    struct Durum {
        const char* ne;
        std::function<void(ParcaliDepoTest&, std::uint64_t)> bozan;
    } durumlar[] = {
        {"text over the limit",
         [](ParcaliDepoTest& t, std::uint64_t o) {
             EXPECT_TRUE(t.parcaYaz(o, std::string(EN_BUYUK_BELGE - 2, ' ')));
             EXPECT_FALSE(t.parcaYaz(o, "[]"));
             EXPECT_FALSE(t.parcaYaz(o, "x")) << "a failed session stays failed";
         }},
        {"flush refused", [](ParcaliDepoTest&, std::uint64_t) { sahte::durum().kaliciHatasi = "Input/output error"; }},
        {"cancelled", [](ParcaliDepoTest& t, std::uint64_t o) { t.depo.yazIptal(o); }},
    };
    for (const auto& c : durumlar) {
        d().kaliciHatasi.reset();
        ASSERT_TRUE(veriYaz("urunler", "[1]"));
        ASSERT_TRUE(veriYaz("urunler", "[2]"));
        const auto o = yazAc("urunler");
        ASSERT_NE(o, 0u) << c.ne;
        ASSERT_TRUE(parcaYaz(o, "[3")) << c.ne;
        c.bozan(*this, o);
        EXPECT_FALSE(bitir(o).tamam) << c.ne;
        EXPECT_EQ(oku(veri() / "urunler.json"), "[2]") << c.ne;
        EXPECT_EQ(oku(veri() / "urunler.json.bak"), "[1]") << c.ne;
        EXPECT_EQ(geciciler(), std::vector<std::string>{}) << c.ne;
    }
}

TEST_F(ParcaliDepoTest, ExactlyTheLimitIsWritten) {
    const auto o = yazAc("buyuk");
    ASSERT_TRUE(parcaYaz(o, std::string(EN_BUYUK_BELGE - 2, 'a')));
    ASSERT_TRUE(parcaYaz(o, "bc"));
    ASSERT_TRUE(bitir(o).tamam);
    EXPECT_EQ(fs::file_size(veri() / "buyuk.json"), EN_BUYUK_BELGE);
}

TEST_F(ParcaliDepoTest, BadNamesAndUnknownSessionsTouchNothing) {
    for (const std::string& ad : std::vector<std::string>{"", "Urunler", "urun.ler", "../x", std::string(41, 'x')}) {
        EXPECT_EQ(yazAc(ad), 0u) << ad;
        const auto a = ac(ad);
        EXPECT_EQ(a.oturum, 0u) << ad;
        EXPECT_EQ(a.ozet, "") << ad;
    }
    EXPECT_FALSE(parcaYaz(12345, "[]"));
    EXPECT_FALSE(bitir(12345).tamam);
    EXPECT_EQ(parca(12345), std::nullopt);
    EXPECT_FALSE(fs::exists(kok / "yerel"));
}

// Two writers of one document (the label program saving twice, or two windows) never mix
// their texts: each has its own temporary file, and the last to finish wins.
TEST_F(ParcaliDepoTest, TwoWritersNeverMix) {
    const auto a = yazAc("urunler"), b = yazAc("urunler");
    ASSERT_NE(a, b);
    ASSERT_TRUE(parcaYaz(a, "[\"a"));
    ASSERT_TRUE(parcaYaz(b, "[\"b"));
    ASSERT_EQ(geciciler().size(), 2u);
    ASSERT_TRUE(parcaYaz(b, "\"]"));
    ASSERT_TRUE(parcaYaz(a, "\"]"));
    ASSERT_TRUE(bitir(b).tamam);
    EXPECT_EQ(oku(veri() / "urunler.json"), "[\"b\"]");
    ASSERT_TRUE(bitir(a).tamam);
    EXPECT_EQ(oku(veri() / "urunler.json"), "[\"a\"]");
    EXPECT_EQ(oku(veri() / "urunler.json.bak"), "[\"b\"]");
}

TEST_F(ParcaliDepoTest, ReadingGivesTheStoredBytesInPiecesThatKeepCharactersWhole) {
    // Two-byte characters on both sides of every piece boundary, then three- and four-byte ones.
    std::string metin = "[\"";
    while (metin.size() < 2 * ParcaliDepo::PARCA + 10) metin += "ç";
    metin += "€😀\"]";
    koy(veri() / "urunler.json", metin);
    const auto a = ac("urunler");
    EXPECT_EQ(a.ozet, metinOzeti(metin));
    EXPECT_EQ(a.boyut, metin.size());
    ASSERT_NE(a.oturum, 0u);
    const auto p = parcalar(a.oturum);
    ASSERT_EQ(p.size(), 3u);
    std::string butun;
    for (const auto& x : p) {
        EXPECT_LE(x.size(), ParcaliDepo::PARCA);
        EXPECT_NE(static_cast<unsigned char>(x.front()) & 0xC0, 0x80) << "starts inside a character";
        butun += x;
    }
    EXPECT_EQ(butun, metin);
    EXPECT_EQ(parca(a.oturum), std::nullopt) << "the session ended with its last piece";
}

TEST_F(ParcaliDepoTest, BytesThatAreNoCharactersAreCutAnywhere) {
    const std::string metin = "a" + std::string(ParcaliDepo::PARCA + 5, '\x80');
    koy(veri() / "elle.json", metin);
    const auto a = ac("elle");
    const auto p = parcalar(a.oturum);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size(), ParcaliDepo::PARCA);
    EXPECT_EQ(p[0] + p[1], metin);
}

TEST_F(ParcaliDepoTest, AKnownTextIsNotReadAgain) {
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    const auto ilk = ac("urunler");
    EXPECT_FALSE(ilk.ayni);
    const auto ikinci = ac("urunler", ilk.ozet);
    EXPECT_TRUE(ikinci.ayni);
    EXPECT_EQ(ikinci.oturum, 0u);
    EXPECT_EQ(ikinci.ozet, ilk.ozet);
    ASSERT_TRUE(veriYaz("urunler", "[2]"));  // the kiosk wrote meanwhile
    const auto ucuncu = ac("urunler", ilk.ozet);
    EXPECT_FALSE(ucuncu.ayni);
    EXPECT_EQ(parcalar(ucuncu.oturum), std::vector<std::string>{"[2]"});
    // Missing and empty documents have nothing to read.
    koy(veri() / "bos.json", "");
    for (const char* ad : {"bos", "hic"}) {
        const auto a = ac(ad);
        EXPECT_EQ(a.ozet, "") << ad;
        EXPECT_EQ(a.oturum, 0u) << ad;
        EXPECT_FALSE(a.ayni) << ad;
    }
}

// A page that merged its changes into the text it read puts its text in place only over that
// text: a text written since (by the other program) is never replaced unseen.
TEST_F(ParcaliDepoTest, AConditionalWriteLandsOnlyOverTheTextItWasMadeFrom) {
    struct Durum {
        const char* ne;
        std::optional<std::string> depoda;  // the stored text, nullopt for none
        std::string beklenen;               // the digest the page read
        bool yerlesir;
    } durumlar[] = {
        {"stored text as expected", "[1]", metinOzeti("[1]"), true},
        {"stored text changed since", "[1]", metinOzeti("[0]"), false},
        {"no document, none expected", std::nullopt, "", true},
        {"an empty document counts as none", "", "", true},
        {"a document appeared since", "[1]", "", false},
        {"the document went since", std::nullopt, metinOzeti("[1]"), false},
    };
    for (const auto& c : durumlar) {
        std::error_code ec;
        fs::remove_all(veri(), ec);
        if (c.depoda) koy(veri() / "urunler.json", *c.depoda);
        const auto r = yazEger("urunler", "[9]", c.beklenen);
        EXPECT_EQ(r.tamam, c.yerlesir) << c.ne;
        EXPECT_EQ(r.degisti, !c.yerlesir) << c.ne;
        EXPECT_EQ(r.ozet, c.yerlesir ? metinOzeti("[9]") : "") << c.ne;
        if (c.yerlesir) {
            EXPECT_EQ(oku(veri() / "urunler.json"), "[9]") << c.ne;
        } else {
            EXPECT_EQ(fs::exists(veri() / "urunler.json"), c.depoda.has_value()) << c.ne;
            if (c.depoda) {
                EXPECT_EQ(oku(veri() / "urunler.json"), *c.depoda) << c.ne << ": the text written since stays";
            }
        }
        EXPECT_EQ(geciciler(), std::vector<std::string>{}) << c.ne;
    }
    // Told it changed, the page reads the new text and tries again over that one.
    ASSERT_TRUE(veriYaz("urunler", "[\"kiosk\"]"));
    EXPECT_TRUE(yazEger("urunler", "[\"birlesik\"]", metinOzeti("[\"kiosk\"]")).tamam);
    EXPECT_EQ(oku(veri() / "urunler.json.bak"), "[\"kiosk\"]");
}

// While one writer checks the stored text and renames its own, no other can put a text in
// place: the check and the rename happen inside the document's hold, and a hold is waited for.
TEST_F(ParcaliDepoTest, TheCheckAndTheRenameHappenWhileTheDocumentIsHeld) {
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    const std::string kilit = (veri() / "urunler.json.kilit").generic_string();
    d().tutmaCagrilar.clear();
    d().kaliciKanca = [&](const std::string& c) {
        // The temporary file is flushed before the hold, the folder after it.
        if (c.rfind("dosya ", 0) == 0) {
            EXPECT_TRUE(d().tutmaCagrilar.empty() || d().tutmaCagrilar.back() != "tut " + kilit) << c;
        }
        if (c.rfind("klasor ", 0) == 0) {
            ASSERT_FALSE(d().tutmaCagrilar.empty()) << c;
            EXPECT_EQ(d().tutmaCagrilar.back(), "birak " + kilit) << c;
        }
    };
    const auto o = yazAc("urunler");
    ASSERT_TRUE(parcaYaz(o, "[2]"));
    EXPECT_TRUE(bitirEger(o, metinOzeti("[1]")).tamam);
    EXPECT_EQ(d().tutmaCagrilar, (std::vector<std::string>{"tut " + kilit, "birak " + kilit}));
    d().kaliciKanca = nullptr;

    // Held by another writer: the text waits for it.
    auto tutan = platform::dosyaTut(veri() / "urunler.json.kilit");
    ASSERT_TRUE(tutan.has_value());
    const auto o2 = yazAc("urunler");
    ASSERT_TRUE(parcaYaz(o2, "[3]"));
    std::promise<ParcaliDepo::Yazim> soz;
    auto sonuc = soz.get_future();
    depo.yazBitirEger(o2, metinOzeti("[2]"), [&soz](ParcaliDepo::Yazim r) { soz.set_value(r); });
    EXPECT_EQ(sonuc.wait_for(100ms), std::future_status::timeout) << "put in place while another held the document";
    EXPECT_EQ(oku(veri() / "urunler.json"), "[2]");
    tutan->reset();
    ASSERT_EQ(sonuc.wait_for(30s), std::future_status::ready);
    EXPECT_TRUE(sonuc.get().tamam);
    EXPECT_EQ(oku(veri() / "urunler.json"), "[3]");

    // A hold that cannot be taken does not stop the write.
    d().tutmaHatasi = "Permission denied";
    EXPECT_TRUE(veriYaz("urunler", "[4]"));
    EXPECT_EQ(oku(veri() / "urunler.json"), "[4]");
    d().tutmaHatasi.reset();
}

// What the page needs to keep an unusable document aside: the file's stamp and size, also
// for one too long to read, and whether the text read is UTF-8.
TEST_F(ParcaliDepoTest, OpeningTellsTheFilesStampSizeAndEncoding) {
    koy(veri() / "urunler.json", "[\"S\xFCt\"]");
    const auto a = ac("urunler");
    EXPECT_EQ(a.damga, belgeBilgisi("urunler", false).damga);
    EXPECT_FALSE(a.damga.empty());
    EXPECT_EQ(a.boyut, 7u);
    EXPECT_FALSE(a.utf8);
    EXPECT_NE(a.oturum, 0u);
    EXPECT_TRUE(ac("urunler", a.ozet).ayni);

    std::ofstream(veri() / "buyuk.json") << "[";
    fs::resize_file(veri() / "buyuk.json", EN_BUYUK_BELGE + 1);
    const auto b = ac("buyuk");
    EXPECT_EQ(b.boyut, EN_BUYUK_BELGE + 1);
    EXPECT_FALSE(b.damga.empty());
    EXPECT_EQ(b.oturum, 0u) << "not read";
    EXPECT_EQ(b.ozet, "");
    EXPECT_FALSE(b.ayni);
    EXPECT_EQ(ac("hic").damga, "");
}

TEST_F(ParcaliDepoTest, OnlyTheNewestSessionsAreKept) {
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    std::vector<std::uint64_t> okuma;
    for (size_t i = 0; i <= ParcaliDepo::EN_COK_OKUMA; ++i) okuma.push_back(ac("urunler").oturum);
    EXPECT_EQ(parca(okuma.front()), std::nullopt);
    EXPECT_EQ(parca(okuma.back()), "[1]");

    std::vector<std::uint64_t> yazma;
    for (size_t i = 0; i <= ParcaliDepo::EN_COK_YAZMA; ++i) yazma.push_back(yazAc("urunler"));
    EXPECT_FALSE(parcaYaz(yazma.front(), "[]"));
    EXPECT_EQ(geciciler().size(), ParcaliDepo::EN_COK_YAZMA);
    ASSERT_TRUE(parcaYaz(yazma.back(), "[9]"));
    EXPECT_TRUE(bitir(yazma.back()).tamam);
}

// Closing the window: a text already being put in place lands, an unfinished one is
// dropped with its temporary file, and nothing is answered after.
TEST_F(ParcaliDepoTest, ClosingFinishesWhatWasAskedAndDropsTheRest) {
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    const auto biten = yazAc("urunler"), yarim = yazAc("ayar");
    ASSERT_TRUE(parcaYaz(yarim, "{"));
    std::promise<void> tut;
    depo.ac("urunler", "", [f = tut.get_future().share()](ParcaliDepo::Acilis) { f.wait(); });  // holds the thread
    depo.yazParca(biten, "[2]", [](bool) {});
    bool bitti = false;
    depo.yazBitir(biten, [&bitti](ParcaliDepo::Yazim r) { bitti = r.tamam; });
    std::thread kapatan([this] { depo.kapat(); });
    tut.set_value();
    kapatan.join();
    EXPECT_TRUE(bitti);
    EXPECT_EQ(oku(veri() / "urunler.json"), "[2]");
    EXPECT_EQ(geciciler(), std::vector<std::string>{});
    bool cevap = false;
    depo.yazAc("urunler", [&cevap](std::uint64_t) { cevap = true; });
    EXPECT_FALSE(cevap);
}
