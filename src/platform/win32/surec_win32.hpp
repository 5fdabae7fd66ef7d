#pragma once
// Starting processes on Windows: the one place that builds command lines and calls CreateProcessW.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "temel/hata.hpp"

namespace zelka::win32 {

struct SurecSecenekleri {
    bool gizli = false;       // hidden window and CREATE_NO_WINDOW
    bool bosAkislar = false;  // standard streams on the null device
    HANDLE girdi = nullptr;   // with bosAkislar: this inheritable handle as standard input instead
    // The text after the program name, given as it is (for programs that read their own
    // command line, such as cmd); when absent the arguments are quoted by the standard rules.
    std::optional<std::string> hamSatir;
    std::filesystem::path klasor;  // its working folder; empty: this process's
};

// A started process; the handle is closed when it goes.
class Surec {
public:
    explicit Surec(HANDLE h) : h_(h) {}
    Surec(Surec&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Surec& operator=(Surec&&) = delete;
    ~Surec();
    Sonuc<DWORD> bekle();  // waits without a time limit; the exit code

private:
    HANDLE h_;
};

Sonuc<Surec> surecBaslat(const std::filesystem::path& program, const std::vector<std::string>& argumanlar,
                         const SurecSecenekleri& s);

std::optional<std::filesystem::path> calisanDosyaW();
// A program of the system folder (System32) or of the Windows folder, by full path.
std::filesystem::path sistemDosyasi(const wchar_t* ad);
std::filesystem::path windowsDosyasi(const wchar_t* ad);

}  // namespace zelka::win32
