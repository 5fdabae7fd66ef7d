#pragma once
// Windows command lines: the quoting that the C runtime's splitter (the rules of
// CommandLineToArgvW) undoes exactly, and that splitter itself. Portable, so that the
// rules are tested everywhere and the Linux backend can read a shortcut's argument text.
#include <string>
#include <string_view>
#include <vector>

namespace zelka {

// One argument: bare when it is not empty and holds no blank or quote; otherwise in
// double quotes, with backslashes doubled where a quote follows them.
std::string windowsArguman(std::string_view a);

// The program and its arguments as one command line. The program is only wrapped in
// quotes when it holds a blank: the splitter reads the first word without escapes.
std::string windowsKomutSatiri(std::string_view program, const std::vector<std::string>& argumanlar);

// The splitter for the arguments after the program name.
std::vector<std::string> windowsAyir(std::string_view satir);

}  // namespace zelka
