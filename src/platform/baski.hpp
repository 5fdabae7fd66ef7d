#pragma once
// Printing a window's page on paper of a given size. Each backend defines it.
namespace zelka::platform {

struct BaskiSayfasi {
    double genislikMm = 0;
    double yukseklikMm = 0;
};

enum class BaskiSonucu {
    Basildi,  // the job went to the printer
    Iptal,    // the user closed the print dialog without printing
    Hata,     // the job could not be made or failed on its way
    Sayfada,  // this platform leaves printing to the page's own print function
};

// UI thread only. Asks the user for the printer in the system's print dialog, with the
// paper set to the given size, no margins and no scaling, and prints the window's page;
// returns once the job is done or abandoned.
BaskiSonucu sayfaYazdir(void* pencere, const BaskiSayfasi& sayfa);

}  // namespace zelka::platform
