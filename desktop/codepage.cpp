// Windows-1250's upper half on the desktop, as the C library's iconv reads it.
#include "game/codepage.h"

#include <iconv.h>

TUpperHalf CodePageUpperHalf()
{
    TUpperHalf Half;
    const iconv_t Decoder = iconv_open("UTF-8", "WINDOWS-1250");
    if (Decoder == reinterpret_cast<iconv_t>(-1))
        return Half;
    for (std::size_t I = 0; I < Half.size(); ++I) {
        char Byte = static_cast<char>(0x80 + I);
        char* In = &Byte;
        std::size_t InLeft = 1;
        std::array<char, 8> Character{};
        char* Out = Character.data();
        std::size_t OutLeft = Character.size();
        // A C library that substitutes a character counts it as inexact.
        if (iconv(Decoder, &In, &InLeft, &Out, &OutLeft) == 0 && InLeft == 0)
            Half[I].assign(Character.data(), Character.size() - OutLeft);
        iconv(Decoder, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(Decoder);
    return Half;
}
