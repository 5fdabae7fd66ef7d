#pragma once
// What a page may ask of the user about itself (a download, a print): one question of a
// kind at a time, and after the user said no, that page asks no more for a while. What it
// asks meanwhile is refused without a question, and all it asks between two questions is
// worth one diagnostic line, not one per request: a page asking in a loop cannot keep the
// user answering, nor fill the log.
#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace zelka {

class SoruKapisi {
public:
    using Saat = std::chrono::steady_clock;

    enum class Karar {
        Sor,        // ask the user now
        Reddet,     // refuse without asking
        ReddetYaz,  // refuse without asking, the first since the last question: write the line
    };

    explicit SoruKapisi(std::chrono::milliseconds bekleme) : bekleme_(bekleme) {}

    // A page (named by its origin) asks. A question is open until `cevaplandi`.
    Karar iste(std::string_view sayfa, Saat::time_point simdi);
    // The open question was answered: no (or closed without an answer) starts the quiet time
    // of that page; yes ends any.
    void cevaplandi(std::string_view sayfa, bool evet, Saat::time_point simdi);
    bool soruAcik() const { return acik_; }
    std::chrono::milliseconds bekleme() const { return bekleme_; }

private:
    struct Durum {
        Saat::time_point sonRet{};
        bool reddedildi = false;
        bool yazildi = false;  // the line for the refusals since the last question is written
    };
    std::chrono::milliseconds bekleme_;
    bool acik_ = false;
    std::map<std::string, Durum, std::less<>> sayfalar_;
};

}  // namespace zelka
