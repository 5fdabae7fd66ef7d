#include "shell/sinirlayici.hpp"

#include <algorithm>

namespace zelka {

Sinirlayici::Sinirlayici(std::initializer_list<Butce> butceler) : butceler_(butceler) {
    for (const auto& b : butceler_) enUzun_ = std::max(enUzun_, b.sure);
}

bool Sinirlayici::izin(std::chrono::steady_clock::time_point simdi) {
    std::lock_guard<std::mutex> k(m_);
    while (!verilen_.empty() && simdi - verilen_.front() >= enUzun_) verilen_.pop_front();
    for (const auto& b : butceler_) {
        const auto icinde = std::count_if(verilen_.begin(), verilen_.end(), [&](auto t) { return simdi - t < b.sure; });
        if (static_cast<unsigned>(icinde) >= b.adet) return false;
    }
    verilen_.push_back(simdi);
    return true;
}

}  // namespace zelka
