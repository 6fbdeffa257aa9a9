#pragma once
// TIcon: an icon (the application's, from the program's resources, or an .ico file), drawn
// scaled with its mask. The program's own icon is the resource "MAINICON":
//   icon->LoadFromResourceName(GetModuleHandleA(nullptr), "MAINICON");

#include <cstdint>
#include <vector>

#include "classlib/graphics/Graphic.h"

class TIcon : public TGraphic {
public:
    TIcon();
    ~TIcon() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // From another icon (a copy of its handle) or null (empty).
    void Assign(TPersistent* source) override;

    bool Empty() override { return FHandle == nullptr; }
    int Width() override { return FWidth; }
    int Height() override { return FHeight; }

    // The icon; the TIcon destroys it.
    HICON Handle() const { return FHandle; }
    // Takes an icon the TIcon is to own and destroy.
    void SetHandle(HICON icon);
    // Gives the icon away; empty afterwards.
    HICON ReleaseHandle();

    void Draw(TCanvas* canvas, const TRect& rect) override;
    // An .ico file: the image closest to the system's icon size.
    void LoadFromStream(std::istream& stream) override;
    // The .ico file loaded last (an icon from a resource or a handle cannot be saved).
    void SaveToStream(std::ostream& stream) override;
    // RT_GROUP_ICON resources, at the system's icon size.
    void LoadFromResourceName(HINSTANCE instance, const std::string& name) override;
    void LoadFromResourceID(HINSTANCE instance, int id) override;

private:
    void Take(HICON icon, std::vector<std::uint8_t> fileBytes);
    void LoadResource(HINSTANCE instance, const char* name);

    HICON FHandle = nullptr;
    int FWidth = 0, FHeight = 0;
    std::vector<std::uint8_t> FFileBytes;
};
