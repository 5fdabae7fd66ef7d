#pragma once
// Desktop entries (.desktop files), the Linux form of a shortcut: the text of one entry,
// its Exec quoting, and the "Kaldır" action that stands for the uninstall entry.
// Plain text rules, kept out of the GTK backend so that they are tested without a display.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace zelka {

// A string value: backslash, line breaks and tab escaped, a leading blank as \s.
std::string girdiDegeri(std::string_view deger);

// The Exec value before string escaping: each argument in double quotes with ", `, $ and
// \ escaped by a backslash, % doubled (field codes). A program whose path holds a % is
// started through /bin/sh -c 'exec "$0" "$@"', the path its first argument.
std::string execKomutu(const std::vector<std::string>& argv);

// What Exec= carries: the command line above as a string value.
std::string execDegeri(const std::vector<std::string>& argv);

// The removal action on a program's own menu entry.
struct KaldirmaEylemi {
    std::string kayit;              // the uninstall entry's name, e.g. "ZELKA-Masaustu"
    std::filesystem::path program;  // run with --kaldir
    std::filesystem::path simge;
};

// The whole entry. The shortcut's argument text is a Windows command line; it is split by
// the Windows rules into the arguments it stands for.
std::string masaustuGirdisi(const platform::Kisayol& k, const std::optional<KaldirmaEylemi>& kaldirma = std::nullopt);

// The name of the uninstall entry an entry carries, if any.
std::optional<std::string> kaldirmaKaydiAdi(std::string_view girdi);

// The entry without its removal action.
std::string kaldirmaEyleminiCikar(std::string_view girdi);

}  // namespace zelka
