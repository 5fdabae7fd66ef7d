#pragma once
// Which pages a window owns and how its pages reach outside.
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

// Hands an address accepted by disAdres to the system's default handler, at most three in
// a second and twelve in a minute for the window (one window per process): a page cannot
// start handler processes, or fill the browser with tabs, in bulk. Refusals are silent to
// the page; the first of a run is one diagnostic line.
inline constexpr unsigned DIS_ACMA_SANIYEDE = 3, DIS_ACMA_DAKIKADA = 12;
void disariAc(const std::string& adres);

// A file the window saved, opened with the desktop's handler or shown in the file manager
// at the user's click, within the same budgets as addresses.
void dosyaAc(const std::string& yol);
void klasordeGoster(const std::string& yol);

}  // namespace zelka
