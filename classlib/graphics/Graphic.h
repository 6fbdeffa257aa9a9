#pragma once
// TGraphic: the base of every picture kind (TBitmap, TIcon, TJPEGImage). A graphic has a
// size, may be empty, draws itself scaled into a rectangle of a canvas, and reads itself from
// a stream, a file or a resource of the program. Every change fires OnChange.
//
// Streams are the standard ones (std::istream / std::ostream, binary). Failures to read raise
// EInvalidGraphic naming the class and the source; nothing is half-loaded: a graphic that
// fails to load keeps what it had.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <windows.h>

#include "classlib/core/Event.h"
#include "classlib/core/Persistent.h"
#include "classlib/graphics/Types.h"

class TCanvas;

class TGraphic : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    virtual bool Empty() = 0;
    virtual int Width() = 0;
    virtual int Height() = 0;
    // A graphic whose size is fixed raises EInvalidGraphicOperation.
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool transparent);
    // Set by every change; the owner may clear it.
    bool Modified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }
    virtual HPALETTE Palette() { return nullptr; }

    // Draws the picture scaled into `rect` on the canvas (TCanvas::Draw and StretchDraw come here).
    virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;

    virtual void LoadFromStream(std::istream& stream) = 0;
    // Kinds that cannot be written raise EInvalidGraphicOperation.
    virtual void SaveToStream(std::ostream& stream);
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);
    // The picture as bytes in its file format, and back. Kinds that read bytes directly take
    // them without the copies a stream makes (every picture of a form is read this way).
    virtual void LoadFromData(const std::vector<std::uint8_t>& data);
    std::vector<std::uint8_t> SaveToData();

    // A resource of the module (GetModuleHandle(nullptr) for the program): RCDATA holding the
    // file's bytes, unless the kind has a resource type of its own (bitmaps, icons).
    virtual void LoadFromResourceName(HINSTANCE instance, const std::string& name);
    virtual void LoadFromResourceID(HINSTANCE instance, int id);

    TNotifyEvent OnChange;

protected:
    TGraphic() = default;

    // Marks the graphic modified and fires OnChange.
    virtual void Changed(TObject* sender);

    // The DC of a canvas for Draw, without another change report (the canvas frames the
    // whole StretchDraw in one).
    static HDC CanvasDC(TCanvas* canvas);

    bool FTransparent = false;

private:
    bool FModified = false;
};

// The bytes of a resource; raises EInvalidGraphic "Resource NAME not found" when there is none.
// `name` may be MAKEINTRESOURCE(id).
std::vector<std::uint8_t> LoadResourceBytes(HINSTANCE instance, const char* name, const char* type);
// "'PICTURE1'" or "#12", for messages.
std::string ResourceDisplayName(const char* name);
// The rest of a stream.
std::vector<std::uint8_t> ReadStreamBytes(std::istream& stream);
