/*
 * Reads and writes uncompressed device-independent bitmaps. ParseDib and ParseBitmapFile both lead
 * to ParseAt, which checks sizes against the buffer before it reads and returns a format plus a
 * pointer to the pixels. That pointer goes into the caller's buffer, which must outlive the
 * result. In the other direction BitmapInfo lays out header, masks and colour table, and
 * BitmapFileBytes puts a file header in front and the pixels behind.
 */
#include "classlib/graphics/DibFormat.h"

#include <cstring>
#include <string>

#include "classlib/graphics/GraphicsExceptions.h"

namespace {

[[noreturn]] void Invalid(const char* what, const std::string& reason)
{
    throw EInvalidGraphic(std::string(what) + ": not a valid bitmap (" + reason + ")");
}

// Copies instead of casting the pointer because the data may be unaligned: in a .bmp file the info
// header starts at byte 14. There is no bounds check here, so callers compare against the size
// first.
template <class T>
T ReadAt(const std::uint8_t* data, std::size_t offset)
{
    T value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

// Parses the header and colour table; `bitsOffset` 0 means right after them.
TParsedDib ParseAt(const std::uint8_t* data, std::size_t size, std::size_t headerOffset, std::size_t bitsOffset,
                   const char* what)
{
    // This test must come first: it ensures that size - headerOffset in the next check cannot wrap
    // below zero.
    if (size < headerOffset + sizeof(BITMAPINFOHEADER)) Invalid(what, "the header is cut short");
    const auto header = ReadAt<BITMAPINFOHEADER>(data, headerOffset);
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size - headerOffset)
        Invalid(what, "unknown header size " + std::to_string(header.biSize));
    // A negative height is legal and means the top row is stored first. The limits keep the
    // arithmetic in range: 32768 pixels of 32 bits are 1048576 bits, which fits the int in Stride,
    // and a height of at least -32768 can be negated.
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biWidth > 32768 || header.biHeight > 32768 ||
        header.biHeight < -32768)
        Invalid(what, "size " + std::to_string(header.biWidth) + " x " + std::to_string(header.biHeight));
    if (header.biPlanes != 1) Invalid(what, "more than one plane");

    TParsedDib dib;
    TDibFormat& format = dib.Format;
    format.Width = header.biWidth;
    format.Height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    dib.TopDown = header.biHeight < 0;
    format.BitCount = header.biBitCount;
    format.Compression = header.biCompression;
    switch (format.BitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: Invalid(what, std::to_string(format.BitCount) + " bits per pixel");
    }
    // Masks are accepted for 16 and 32 bits per pixel; run-length and other encodings end in the
    // error below.
    const bool bitfields = format.Compression == BI_BITFIELDS && (format.BitCount == 16 || format.BitCount == 32);
    if (format.Compression != BI_RGB && !bitfields) Invalid(what, "compressed pixels");

    std::size_t offset = headerOffset + header.biSize;
    if (bitfields) {
        // The masks are part of the larger headers, or follow the small one.
        const std::size_t maskOffset = header.biSize >= 52 ? headerOffset + 40 : offset;
        if (size < maskOffset + 12) Invalid(what, "the colour masks are cut short");
        for (int i = 0; i < 3; ++i) format.Masks[i] = ReadAt<DWORD>(data, maskOffset + 4 * i);
        // Masks that follow a small header push the pixels 12 bytes further back. In a header of
        // 52 bytes or more they are already counted in biSize.
        if (header.biSize < 52) offset += 12;
    }
    if (format.BitCount <= 8) {
        // A count of zero stands for the full table: 2 entries for 1 bit, 16 for 4 bits, 256 for 8
        // bits. A larger count is refused, a smaller one is kept as it is.
        std::size_t colors = header.biClrUsed ? header.biClrUsed : (std::size_t{1} << format.BitCount);
        if (colors > (std::size_t{1} << format.BitCount)) Invalid(what, "too many colours");
        if (size < offset + colors * sizeof(RGBQUAD)) Invalid(what, "the colour table is cut short");
        format.Colors.resize(colors);
        std::memcpy(format.Colors.data(), data + offset, colors * sizeof(RGBQUAD));
        offset += colors * sizeof(RGBQUAD);
    }
    if (bitsOffset == 0) bitsOffset = offset;
    // Testing bitsOffset > size first keeps the subtraction from wrapping, and subtracting avoids
    // a sum of offset and image size that could overflow.
    if (bitsOffset > size || size - bitsOffset < format.ImageSize()) Invalid(what, "the pixels are cut short");
    dib.Bits = data + bitsOffset;
    return dib;
}

}  // namespace

std::vector<std::uint8_t> TDibFormat::BitmapInfo() const
{
    // Room for three masks is reserved even when none are written, so the vector can end in 12
    // unused bytes. Its size is therefore not the length of the meaningful data; BitmapFileBytes
    // works that out itself.
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD) + Colors.size() * sizeof(RGBQUAD));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = Width;
    // A positive height declares bottom-up rows. TDibFormat does not record row order, so the
    // caller has to supply pixels in that order.
    header.biHeight = Height;
    header.biPlanes = 1;
    header.biBitCount = BitCount;
    header.biCompression = Compression;
    header.biClrUsed = static_cast<DWORD>(Colors.size());
    std::memcpy(info.data(), &header, sizeof header);
    std::size_t offset = sizeof header;
    if (Compression == BI_BITFIELDS) {
        std::memcpy(info.data() + offset, Masks, sizeof Masks);
        offset += sizeof Masks;
    }
    if (!Colors.empty()) std::memcpy(info.data() + offset, Colors.data(), Colors.size() * sizeof(RGBQUAD));
    return info;
}

TParsedDib ParseDib(const std::uint8_t* data, std::size_t size, const char* what)
{
    return ParseAt(data, size, 0, 0, what);
}

TParsedDib ParseBitmapFile(const std::uint8_t* data, std::size_t size, const char* what)
{
    // The length is tested before the two signature bytes are touched, and it also covers the file
    // header read that follows.
    if (size < sizeof(BITMAPFILEHEADER) || data[0] != 'B' || data[1] != 'M') Invalid(what, "no BM signature");
    const auto file = ReadAt<BITMAPFILEHEADER>(data, 0);
    // Besides refusing nonsense, this keeps 0 from reaching ParseAt, where it would mean that the
    // pixels follow the colour table.
    if (file.bfOffBits < sizeof(BITMAPFILEHEADER)) Invalid(what, "bad pixel offset");
    return ParseAt(data, size, sizeof(BITMAPFILEHEADER), file.bfOffBits, what);
}

std::vector<std::uint8_t> BitmapFileBytes(const TDibFormat& format, const std::uint8_t* bits)
{
    const std::vector<std::uint8_t> info = format.BitmapInfo();
    // Must match the layout BitmapInfo writes. For 10 x 2 pixels of 24 bits without colours,
    // infoSize is 40, bfOffBits 54, the stride 32 and bfSize 54 + 64 = 118.
    std::size_t infoSize = sizeof(BITMAPINFOHEADER) + format.Colors.size() * sizeof(RGBQUAD);
    if (format.Compression == BI_BITFIELDS) infoSize += 3 * sizeof(DWORD);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = static_cast<DWORD>(sizeof file + infoSize);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + format.ImageSize());
    std::vector<std::uint8_t> bytes(file.bfSize);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, info.data(), infoSize);
    // The caller's bits must hold at least ImageSize() bytes, including the padding that rounds
    // each row up to 4 bytes.
    std::memcpy(bytes.data() + file.bfOffBits, bits, format.ImageSize());
    return bytes;
}
