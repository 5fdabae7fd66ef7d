#pragma once
// Which pages a window owns and how its pages reach outside.
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "shell/sayfa_kurallari.hpp"

namespace zelka {

// The origins of an application window: every web application's host of the catalogue
// and the admin panel's, with the build's scheme and port, in catalogue order.
std::vector<std::string> uygulamaKokenleri();

// The rules of a window: a web application's when it has an address, otherwise its
// embedded page's, named by the window key.
SayfaKurallari pencereKurallari(const std::string& anahtar, const std::string& adres, const std::string& baslik);

// At most `adet` permissions in any `sure` long stretch of time.
class Sinirlayici {
public:
    Sinirlayici(unsigned adet, std::chrono::milliseconds sure) : adet_(adet), sure_(sure) {}
    bool izin(std::chrono::steady_clock::time_point simdi);

private:
    unsigned adet_;
    std::chrono::milliseconds sure_;
    std::mutex m_;
    std::deque<std::chrono::steady_clock::time_point> verilen_;
};

// Hands an address accepted by disAdres to the system's default handler, at most three
// in a second for the whole process: a page cannot start handler processes in bulk.
void disariAc(const std::string& adres);

}  // namespace zelka
