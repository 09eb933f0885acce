#pragma once

#include <array>
#include <string>

// Windows-1250, the code page of the names in "score.scr": its lower half is
// ASCII; its upper half, the bytes 0x80 to 0xFF, each as the platform's own
// codec reads it (UTF-8), empty where the code page leaves a byte undefined.
// Each front has its own (desktop/codepage.cpp, web/codepage.cpp); the way
// back from a character to its byte is this table read backwards.
using TUpperHalf = std::array<std::string, 128>;

TUpperHalf CodePageUpperHalf();
