// The game's pictures read from their bitmap files, for a front without a toolkit.
#include "web/bmp.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr uint32_t NoCompression = 0;

uint32_t Read32(std::span<const uint8_t> Bytes, std::size_t At)
{
    return static_cast<uint32_t>(Bytes[At]) | static_cast<uint32_t>(Bytes[At + 1]) << 8
           | static_cast<uint32_t>(Bytes[At + 2]) << 16 | static_cast<uint32_t>(Bytes[At + 3]) << 24;
}

uint16_t Read16(std::span<const uint8_t> Bytes, std::size_t At)
{
    return static_cast<uint16_t>(Bytes[At] | Bytes[At + 1] << 8);
}

uint32_t Colour(uint8_t Blue, uint8_t Green, uint8_t Red)
{
    return 0xff000000u | static_cast<uint32_t>(Red) << 16 | static_cast<uint32_t>(Green) << 8 | Blue;
}

struct THeader
{
    uint32_t PixelsAt, HeaderSize;
    int32_t Width, Height;
    bool BottomUp;
    uint16_t Depth;
    uint32_t ColoursUsed;
};

// The headers of a bitmap the game can take; none for any other.
std::optional<THeader> ReadHeader(std::span<const uint8_t> Bytes)
{
    if (Bytes.size() < FileHeaderSize + InfoHeaderSize || Bytes[0] != 'B' || Bytes[1] != 'M')
        return std::nullopt;
    THeader Header{};
    Header.PixelsAt = Read32(Bytes, 10);
    Header.HeaderSize = Read32(Bytes, 14);
    Header.Width = static_cast<int32_t>(Read32(Bytes, 18));
    const auto SignedHeight = static_cast<int32_t>(Read32(Bytes, 22));
    Header.Depth = Read16(Bytes, 28);
    const uint32_t Compression = Read32(Bytes, 30);
    Header.ColoursUsed = Read32(Bytes, 46);
    // Rows are stored from the bottom up unless the height is negative.
    Header.BottomUp = SignedHeight > 0;
    Header.Height = Header.BottomUp ? SignedHeight : -SignedHeight;
    if (Header.HeaderSize < InfoHeaderSize || Compression != NoCompression || Header.Width <= 0 || Header.Height <= 0
        || Header.Width > 4096 || Header.Height > 4096 || (Header.Depth != 4 && Header.Depth != 8))
        return std::nullopt;
    return Header;
}

} // namespace

TPictureSize BmpSize(std::span<const uint8_t> Bytes)
{
    const std::optional<THeader> Header = ReadHeader(Bytes);
    return Header ? TPictureSize{Header->Width, Header->Height} : TPictureSize{};
}

TPixels DecodeBmp(std::span<const uint8_t> Bytes)
{
    const std::optional<THeader> Header = ReadHeader(Bytes);
    if (!Header)
        return {};
    const auto [PixelsAt, HeaderSize, Width, Height, BottomUp, Depth, ColoursUsed] = *Header;

    const std::size_t PaletteAt = FileHeaderSize + HeaderSize;
    const std::size_t PaletteSize = ColoursUsed ? ColoursUsed : 1u << Depth;
    if (PaletteSize > 256 || PaletteAt + 4 * PaletteSize > Bytes.size())
        return {};

    const std::size_t Stride = (static_cast<std::size_t>(Width) * Depth + 31) / 32 * 4;
    if (PixelsAt > Bytes.size() || Stride * static_cast<std::size_t>(Height) > Bytes.size() - PixelsAt)
        return {};

    TPixels Result{Width, Height, {}};
    // An index past the palette reads as black.
    for (std::size_t I = 0; I < PaletteSize; ++I)
        Result.Palette[I] = Colour(Bytes[PaletteAt + 4 * I], Bytes[PaletteAt + 4 * I + 1], Bytes[PaletteAt + 4 * I + 2]);
    // Rows appended as they are read, so that each byte of the indices is
    // written once: the start pays for all the fresh memory it touches.
    Result.Indices.reserve(static_cast<std::size_t>(Width) * Height);
    for (int32_t Y = 0; Y < Height; ++Y) {
        const uint8_t* Row = Bytes.data() + PixelsAt + Stride * static_cast<std::size_t>(BottomUp ? Height - 1 - Y : Y);
        if (Depth == 8)
            Result.Indices.insert(Result.Indices.end(), Row, Row + Width);
        else
            for (int32_t X = 0; X < Width; ++X)
                Result.Indices.push_back(X % 2 ? Row[X / 2] & 0x0f : Row[X / 2] >> 4);
    }
    return Result;
}
