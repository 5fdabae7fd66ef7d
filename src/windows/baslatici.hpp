#pragma once
// The launcher window and its three bindings.
#include <filesystem>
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
// zkKur: {"ok", "mesaj"}; never fails.
nlohmann::json kurCevabi(const std::vector<std::string>& masaustuAnahtarlari);
// zkDurum: {"kurulu", "surum", "klasor"}.
nlohmann::json kurulumDurumu();

}  // namespace zelka
