#pragma once
// A pace for what pages may ask of the system: at most so many permissions in any stretch
// of time, for each of several stretches at once (a few a second, somewhat more a minute).
#include <chrono>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace zelka {

class Sinirlayici {
public:
    struct Butce {
        unsigned adet;
        std::chrono::milliseconds sure;
    };
    Sinirlayici(unsigned adet, std::chrono::milliseconds sure) : Sinirlayici({Butce{adet, sure}}) {}
    Sinirlayici(std::initializer_list<Butce> butceler);
    // Safe from any thread. A refusal uses up nothing.
    bool izin(std::chrono::steady_clock::time_point simdi);

private:
    std::vector<Butce> butceler_;
    std::chrono::milliseconds enUzun_{0};
    std::mutex m_;
    std::deque<std::chrono::steady_clock::time_point> verilen_;
};

}  // namespace zelka
