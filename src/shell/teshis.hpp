#pragma once
// Developer diagnostics: one line on standard error, date and time first.
#include <string_view>

namespace zelka {

void teshis(std::string_view satir);
[[noreturn]] void olumcul(std::string_view satir);  // writes the line, exits with status 1

}  // namespace zelka
