#pragma once
// Large documents a piece at a time. A page reads a stored text in pieces and writes a new
// one piece by piece into a private temporary file, which is put in place (with the store's
// backup, flushes and rename, local/depo.hpp) only once it is whole: the page never has to
// hand over or receive tens of megabytes in one message, and the window's thread never
// waits for the disk, since every file operation runs on one thread of this object. Each
// operation answers through its callback, called on that thread.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace zelka {

// A 64-bit FNV-1a digest of bytes, fed in any number of pieces; as 16 hex digits it tells
// a page whether the stored text is still the one it read or wrote last.
class Ozet {
public:
    void ekle(std::string_view bayt);
    std::string metin() const;

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

std::string metinOzeti(std::string_view bayt);

class ParcaliDepo {
public:
    // Bytes per piece read; a piece never ends inside a UTF-8 character. Small enough that the
    // page's engine holds each piece as an ordinary young string (under 64 Ki characters):
    // a larger one lives in its large-object space until a full collection, whose pause then
    // grows with every piece it frees.
    static constexpr std::size_t PARCA = std::size_t{1} << 15;
    // Open sessions kept at most; opening one more drops the oldest of its kind.
    static constexpr std::size_t EN_COK_OKUMA = 2;
    static constexpr std::size_t EN_COK_YAZMA = 4;

    struct Acilis {
        std::string ozet;          // digest of the text read; empty when nothing was read
        std::string damga;         // the file's stamp (local/belge_durumu.hpp); empty when none
        std::uint64_t boyut = 0;   // its length in bytes, also when it is too long to be read
        bool utf8 = true;          // the text read is well-formed UTF-8
        std::uint64_t oturum = 0;  // read session for its pieces; 0 when there is nothing to read
        bool ayni = false;         // the stored text has the digest the page already knows
    };
    struct Yazim {
        bool tamam = false;
        std::string ozet;      // digest of the text now stored, when tamam
        bool degisti = false;  // not put in place: the stored text was not the one expected
    };

    ParcaliDepo();
    ~ParcaliDepo();
    ParcaliDepo(const ParcaliDepo&) = delete;
    ParcaliDepo& operator=(const ParcaliDepo&) = delete;

    // Reads the document (as veriOku does) into a read session, unless its text has the
    // digest `bilinen`. A bad name, a missing or an empty document give an empty Acilis; one
    // longer than the store's limit is not read, and only its stamp and size are given. The
    // stamp is taken before the text is read: when the two differ, the file changed meanwhile
    // and keeping it aside by that stamp refuses, as it should.
    void ac(std::string ad, std::string bilinen, std::function<void(Acilis)> sonuc);
    // The session's next piece; "" once the whole text was given (the session then ends);
    // nullopt for a session that does not exist (never opened, ended, or dropped).
    void parca(std::uint64_t oturum, std::function<void(std::optional<std::string>)> sonuc);

    // Starts a new text for the document in a temporary file of its own; 0 when the name
    // is bad or the file cannot be made.
    void yazAc(std::string ad, std::function<void(std::uint64_t)> sonuc);
    // Appends a piece; false when the session does not exist, an earlier piece failed, the
    // text would grow beyond the store's limit, or the disk refused it. A failed session
    // stays failed, and its temporary file is gone.
    void yazParca(std::uint64_t oturum, std::string metin, std::function<void(bool)> sonuc);
    // Puts the text in place as the document, with every guarantee of veriYaz.
    void yazBitir(std::uint64_t oturum, std::function<void(Yazim)> sonuc);
    // The same, only when the stored text still has the digest `beklenen` ("" for none: the
    // document missing or empty), checked while no other writer can put a text in place. A
    // page that merged its changes into the text it read thus never replaces a text written
    // since, which it has not seen; told `degisti`, it reads that one and merges again.
    void yazBitirEger(std::uint64_t oturum, std::string beklenen, std::function<void(Yazim)> sonuc);
    // Drops a text that will not be finished.
    void yazIptal(std::uint64_t oturum);

    // Runs what was already asked (a text being put in place still lands), drops the
    // unfinished sessions and stops the thread. Later requests are not answered.
    void kapat();

private:
    struct Okuma;
    struct Yazma;

    void sirala(std::function<void()> is);
    void calis();
    void yazmayiBirak(std::uint64_t oturum);
    void bitir(std::uint64_t oturum, std::optional<std::string> beklenen, std::function<void(Yazim)> sonuc);

    std::mutex kilit_;
    std::condition_variable uyandir_;
    std::deque<std::function<void()>> isler_;
    bool kapaniyor_ = false;
    std::thread is_;

    // Touched only by the thread.
    std::uint64_t sonOturum_ = 0;
    std::map<std::uint64_t, std::unique_ptr<Okuma>> okumalar_;
    std::map<std::uint64_t, std::unique_ptr<Yazma>> yazmalar_;
};

}  // namespace zelka
