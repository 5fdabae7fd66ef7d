// Writers in other processes: one killed at random moments while it rewrites a document,
// and two writing the same document at once. The document must always be one whole text.
// The writers are this test program started again with ZK_DEPO_YAZICI set; they do their
// work before the test framework starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "depo_ortam.hpp"
#include "local/depo.hpp"
#include "platform/fake/sahte.hpp"

extern char** environ;

using namespace zelka;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Writer w's i-th text: its own numbers in front, then a body whose length and letters
// depend on both, so a torn or mixed file cannot pass for any text.
std::string metin(long w, long i) {
    std::string s = "{\"w\":" + std::to_string(w) + ",\"i\":" + std::to_string(i) + ",\"d\":\"";
    const size_t n = 4000 + static_cast<size_t>(i * 7919 + w * 104729) % 250000;
    s.reserve(s.size() + n + 2);
    for (size_t k = 0; k < n; ++k) s += static_cast<char>('a' + (k * static_cast<size_t>(w + 3) + i) % 26);
    s += "\"}";
    return s;
}

// The text's numbers, when it is exactly one of the texts a writer writes.
std::optional<std::pair<long, long>> butun(const std::string& t) {
    long w = 0, i = 0;
    if (std::sscanf(t.c_str(), "{\"w\":%ld,\"i\":%ld,", &w, &i) != 2 || t != metin(w, i)) return std::nullopt;
    return std::pair{w, i};
}

// ZK_DEPO_YAZICI="<local folder>|<writer>|<first>|<count>"
[[maybe_unused]] const bool yaziciMi = [] {
    const char* v = std::getenv("ZK_DEPO_YAZICI");
    if (!v) return false;
    std::istringstream in(v);
    std::string yerel, parca;
    long w = 0, ilk = 0, sayi = 0;
    std::getline(in, yerel, '|');
    std::getline(in, parca, '|');
    w = std::stol(parca);
    std::getline(in, parca, '|');
    ilk = std::stol(parca);
    std::getline(in, parca, '|');
    sayi = std::stol(parca);
    sahte::durum().ortam["LOCALAPPDATA"] = yerel;
    for (long i = ilk; i < ilk + sayi; ++i)
        if (!veriYaz("belge", metin(w, i))) std::_Exit(3);
    std::_Exit(0);
}();

pid_t yaziciBaslat(const fs::path& yerel, long w, long ilk, long sayi) {
    std::string deger = "ZK_DEPO_YAZICI=" + yerel.string() + "|" + std::to_string(w) + "|" + std::to_string(ilk) + "|" +
                        std::to_string(sayi);
    std::vector<char*> ortam;
    for (char** p = environ; *p; ++p) ortam.push_back(*p);
    ortam.push_back(deger.data());
    ortam.push_back(nullptr);
    std::string kendi = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {kendi.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, kendi.c_str(), nullptr, nullptr, argv, ortam.data()) != 0) return -1;
    return pid;
}

int bekle(pid_t pid) {
    int durum = 0;
    while (waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
    }
    return durum;
}

// The writer number at the front of the document, or -1 while there is none.
long ilkSayi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    char bas[64] = {};
    in.read(bas, sizeof bas - 1);
    long w = 0, i = -1;
    if (std::sscanf(bas, "{\"w\":%ld,\"i\":%ld,", &w, &i) != 2) return -1;
    return i;
}

}  // namespace

TEST_F(DepoTest, KilledWriterAlwaysLeavesOneWholeText) {
    const fs::path belge = veri() / "belge.json";
    const fs::path yedek = veri() / "belge.json.bak";
    std::random_device rd;
    const unsigned tohum = rd();
    std::mt19937 rng(tohum);
    SCOPED_TRACE("seed " + std::to_string(tohum));

    constexpr long TUR_BASINA = 1000000;
    for (long tur = 0; tur < 50; ++tur) {
        const long ilk = tur * TUR_BASINA;
        const pid_t pid = yaziciBaslat(kok / "yerel", 1, ilk, TUR_BASINA);
        ASSERT_GT(pid, 0);
        // Let this round's writer finish at least one text, then kill it somewhere later.
        const auto son = std::chrono::steady_clock::now() + 20s;
        while (ilkSayi(belge) < ilk && std::chrono::steady_clock::now() < son) std::this_thread::sleep_for(200us);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        ::kill(pid, SIGKILL);
        const int durum = bekle(pid);
        ASSERT_TRUE(WIFSIGNALED(durum)) << "round " << tur << ": the writer ended by itself, status " << durum;

        ASSERT_TRUE(fs::exists(belge)) << "round " << tur;
        const auto t = butun(DepoTest::oku(belge));
        ASSERT_TRUE(t.has_value()) << "round " << tur << ": torn document of " << fs::file_size(belge) << " bytes";
        EXPECT_GE(t->second, ilk) << "round " << tur;
        if (fs::exists(yedek)) {
            EXPECT_TRUE(butun(DepoTest::oku(yedek)).has_value()) << "round " << tur;
        }
    }
    // Each temporary file left behind is a writer killed mid-write; without any, the kills
    // all fell between writes and proved little.
    const auto kalan = adlar(veri()).size() - 2;
    EXPECT_GT(kalan, 0u);
    std::cout << "[          ] temporary files left by writers killed mid-write: " << kalan << "\n";
}

TEST_F(DepoTest, TwoWritersAtOnceNeverMixTheirTexts) {
    constexpr long SAYI = 150;
    const pid_t a = yaziciBaslat(kok / "yerel", 1, 0, SAYI);
    const pid_t b = yaziciBaslat(kok / "yerel", 2, 0, SAYI);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);

    // Read all along, as the other program would.
    int okuma = 0, durumA = 0, durumB = 0;
    bool ilkYazildi = false, bittiA = false, bittiB = false;
    while (!(bittiA && bittiB)) {
        const std::string t = veriOku("belge");
        if (!t.empty()) {
            ilkYazildi = true;
            ++okuma;
            ASSERT_TRUE(butun(t).has_value()) << "mixed or torn text of " << t.size() << " bytes";
        } else {
            ASSERT_FALSE(ilkYazildi) << "the document went missing";
        }
        if (!bittiA) bittiA = waitpid(a, &durumA, WNOHANG) == a;
        if (!bittiB) bittiB = waitpid(b, &durumB, WNOHANG) == b;
    }
    EXPECT_TRUE(WIFEXITED(durumA) && WEXITSTATUS(durumA) == 0) << durumA;
    EXPECT_TRUE(WIFEXITED(durumB) && WEXITSTATUS(durumB) == 0) << durumB;
    EXPECT_GT(okuma, 0);

    const auto son = butun(oku(veri() / "belge.json"));
    ASSERT_TRUE(son.has_value());
    EXPECT_EQ(son->second, SAYI - 1) << "the last write of one of the two";
    EXPECT_TRUE(butun(oku(veri() / "belge.json.bak")).has_value());
    EXPECT_EQ(adlar(veri()), (std::vector<std::string>{"belge.json", "belge.json.bak"}));
}
