#pragma once

#include <optional>

// Reads the program's command line before any window or display is needed:
// --help and --version print to standard output and give status 0; an
// unknown option or any other argument prints the error and the usage to
// standard error and gives status 2. Gives none when the game is to start,
// with Language set to the catalogue's language that --language names.
std::optional<int> HandleCommandLine(int argc, char* argv[], std::optional<int>& Language);
