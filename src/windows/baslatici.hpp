#pragma once
// The launcher window and its three bindings.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/webview.hpp"

namespace zelka {

// Opens the launcher and returns when it has closed; false when it could not be opened.
bool baslatici();

// The set-up step: the bindings zkUygulamaAc, zkKur, zkDurum in this order, then the page.
// calisan is the running program, empty when unknown.
void baslaticiHazirla(WebView& w, const std::filesystem::path& calisan);

// zkUygulamaAc: a web application by its exact key, in a new process of the installed
// copy when there is one, else of the running program; not waited for.
void uygulamaAc(const std::string& anahtar, const std::filesystem::path& calisan);
// One opening of an application within `aralik` (the launcher's second): the two clicks of a
// double click, or a key held down on a card, open one window. Other applications open
// meanwhile as they are asked for.
class AcmaAraligi {
public:
    using Saat = std::chrono::steady_clock;
    explicit AcmaAraligi(std::chrono::milliseconds aralik) : aralik_(aralik) {}
    bool izin(const std::string& anahtar, Saat::time_point simdi);

private:
    std::chrono::milliseconds aralik_;
    std::map<std::string, Saat::time_point> son_;
};

// zkKur: {"ok", "mesaj"}; never fails.
nlohmann::json kurCevabi(const std::vector<std::string>& masaustuAnahtarlari);
// zkDurum: {"kurulu", "surum", "klasor"}.
nlohmann::json kurulumDurumu();

}  // namespace zelka
