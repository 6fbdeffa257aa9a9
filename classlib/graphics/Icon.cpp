/*
 * Holds one icon handle with its measured size and, when it came from an .ico stream, the bytes of
 * that file. A new icon is obtained and counted first and then handed to Take, which swaps the
 * state and reports the change. A load that fails therefore throws before anything is replaced.
 * Saving writes the kept bytes back, and an icon from a resource or a bare handle has none.
 */
#include "classlib/graphics/Icon.h"

#include <cstring>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/GraphicsExceptions.h"

namespace {

#pragma pack(push, 1)
// Copied raw from the file, 16 bytes per entry, so the order and size of the fields must stay as
// they are.
struct TIconDirEntry {
    BYTE Width, Height, ColorCount, Reserved;
    WORD Planes, BitCount;
    DWORD BytesInRes, ImageOffset;
};
#pragma pack(pop)

[[noreturn]] void InvalidIcon(const std::string& reason) { throw EInvalidGraphic("TIcon: not a valid icon (" + reason + ")"); }

// The size of an icon, from its bitmaps.
void IconSize(HICON icon, int& width, int& height)
{
    ICONINFO info{};
    width = height = 0;
    if (!GetIconInfo(icon, &info)) return;
    BITMAP bitmap{};
    if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bitmap, &bitmap)) {
        width = bitmap.bmWidth;
        height = bitmap.bmHeight;
    } else if (info.hbmMask && GetObjectA(info.hbmMask, sizeof bitmap, &bitmap)) {
        width = bitmap.bmWidth;
        height = bitmap.bmHeight / 2;  // a monochrome icon: AND and XOR masks stacked
    }
    // GetIconInfo hands out fresh copies of both bitmaps, which would leak on every measurement if
    // not deleted here.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
}

}  // namespace

TClass TIcon::StaticClass()
{
    static const TClass meta = TClassBuilder<TIcon, TGraphic>("TIcon").Build();
    return meta;
}

TIcon::TIcon() = default;

TIcon::~TIcon() { DestroyCountedIcon(FHandle); }

// Becomes the owner of `icon`, which must already be counted; null makes the TIcon empty with size
// 0 x 0. Changed comes last, so a handler sees the new handle, size and bytes together.
void TIcon::Take(HICON icon, std::vector<std::uint8_t> fileBytes)
{
    int width = 0, height = 0;
    if (icon) IconSize(icon, width, height);
    DestroyCountedIcon(FHandle);
    FHandle = icon;
    FWidth = width;
    FHeight = height;
    FFileBytes = std::move(fileBytes);
    Changed(this);
}

void TIcon::Assign(TPersistent* source)
{
    if (source == this) return;
    if (source == nullptr) {
        Take(nullptr, {});
        return;
    }
    auto* icon = dynamic_cast<TIcon*>(source);
    if (!icon) {
        TGraphic::Assign(source);
        return;
    }
    // Each TIcon destroys its own handle, so sharing one would destroy it twice.
    HICON copy = icon->FHandle ? CountIcon(CopyIcon(icon->FHandle), "TIcon.Assign") : nullptr;
    Take(copy, icon->FFileBytes);
}

void TIcon::SetHandle(HICON icon)
{
    // Taking the handle already held would destroy it and then store it as the current icon.
    if (icon == FHandle) return;
    if (icon) NoteGdiHandleCreated(ghIcon);
    Take(icon, {});
}

HICON TIcon::ReleaseHandle()
{
    HICON released = FHandle;
    if (!released) return nullptr;
    NoteGdiHandleFreed(ghIcon);
    // Cleared before Take, which would otherwise destroy the icon being given away.
    FHandle = nullptr;
    Take(nullptr, {});
    return released;
}

void TIcon::Draw(TCanvas* canvas, const TRect& rect)
{
    if (!FHandle) return;
    DrawIconEx(CanvasDC(canvas), rect.left, rect.top, FHandle, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
}

void TIcon::LoadFromStream(std::istream& stream)
{
    std::vector<std::uint8_t> bytes = ReadStreamBytes(stream);
    if (bytes.size() < 6) InvalidIcon("too short");
    WORD reserved, type, count;
    std::memcpy(&reserved, &bytes[0], 2);
    std::memcpy(&type, &bytes[2], 2);
    std::memcpy(&count, &bytes[4], 2);
    if (reserved != 0 || type != 1 || count == 0) InvalidIcon("no icon directory");
    // Two entries, for example, need 6 + 2 * 16 = 38 bytes.
    if (bytes.size() < 6 + count * sizeof(TIconDirEntry)) InvalidIcon("the directory is cut short");

    // The entry nearest the system's icon size; 0 in a directory means 256.
    const int wanted = GetSystemMetrics(SM_CXICON);
    int best = -1, bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        TIconDirEntry entry;
        std::memcpy(&entry, &bytes[6 + i * sizeof entry], sizeof entry);
        const int width = entry.Width ? entry.Width : 256;
        const int distance = std::abs(width - wanted);
        // Strictly less, so the first of equally near entries wins. With 32 wanted, widths 16, 32
        // and 48 give distances 16, 0 and 16, and index 1 is chosen.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    TIconDirEntry entry;
    std::memcpy(&entry, &bytes[6 + best * sizeof entry], sizeof entry);
    // The offset is checked first because the subtraction is unsigned and would wrap if the offset
    // lay past the end. With 1000 bytes and offset 900, at most 100 image bytes are accepted.
    if (entry.ImageOffset > bytes.size() || bytes.size() - entry.ImageOffset < entry.BytesInRes || entry.BytesInRes == 0)
        InvalidIcon("the image is cut short");
    HICON icon = CreateIconFromResourceEx(&bytes[entry.ImageOffset], entry.BytesInRes, TRUE, 0x00030000,
                                          entry.Width ? entry.Width : 256, entry.Height ? entry.Height : 256,
                                          LR_DEFAULTCOLOR);
    if (!icon) InvalidIcon("the image cannot be read");
    NoteGdiHandleCreated(ghIcon);
    // The whole file is kept, not just the chosen image, so saving writes every size back.
    Take(icon, std::move(bytes));
}

void TIcon::SaveToStream(std::ostream& stream)
{
    if (FFileBytes.empty()) TGraphic::SaveToStream(stream);
    stream.write(reinterpret_cast<const char*>(FFileBytes.data()), static_cast<std::streamsize>(FFileBytes.size()));
}

void TIcon::LoadResource(HINSTANCE instance, const char* name)
{
    // Loaded without LR_SHARED, so the handle is private to this object and may be destroyed by
    // it.
    HICON icon = static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    if (!icon) throw EInvalidGraphic("Icon resource " + ResourceDisplayName(name) + " not found");
    NoteGdiHandleCreated(ghIcon);
    Take(icon, {});
}

void TIcon::LoadFromResourceName(HINSTANCE instance, const std::string& name) { LoadResource(instance, name.c_str()); }

void TIcon::LoadFromResourceID(HINSTANCE instance, int id) { LoadResource(instance, MAKEINTRESOURCEA(id)); }
