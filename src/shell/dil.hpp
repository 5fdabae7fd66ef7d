#pragma once
// The languages a window's browser works in. The program speaks Turkish whatever the
// session's language: pages get Turkish first (dates, times, numbers and the languages they
// are told), and spelling is checked in Turkish and in the session's language.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelka {

// The session's language as a locale name without encoding or modifier ("en_US", "de"),
// from the variables that set it, first that is set and not empty: LANGUAGE (its first
// entry), LC_ALL, LC_MESSAGES, LANG. Empty for the C and POSIX locales and when none is set.
std::string oturumDili(const std::optional<std::string>& language, const std::optional<std::string>& lcAll,
                       const std::optional<std::string>& lcMessages, const std::optional<std::string>& lang);

// Languages for the pages, most wanted first: Turkish, then the session's own when it is
// another one.
std::vector<std::string> sayfaDilleri(std::string_view oturum);

// Languages to check spelling in: the same list; a language without a dictionary on the
// machine is left out by the engine, so a machine without the Turkish one still checks
// the session's language.
std::vector<std::string> yazimDilleri(std::string_view oturum);

// The names of the Turkish locale, in the spellings systems give it: the calendar of a date
// field takes its month and day names and its first weekday (Monday) from it.
inline constexpr std::array<const char*, 2> TURKCE_YERELLER = {"tr_TR.UTF-8", "tr_TR.utf8"};

}  // namespace zelka
