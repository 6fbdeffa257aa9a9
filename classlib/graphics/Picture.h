#pragma once
// TPicture: holds one graphic of any kind (bitmap, icon, JPEG image) and reports every change
// of it through OnChange. Files are read by their extension, resources by their content.
//
// In form descriptions a picture is stored either by naming a resource of the program, so
// that large pictures stay separate files under resources/:
//     Picture.Resource = 'PICTURE1'        (a PICTURE1 RCDATA "pictures/picture1.jpg" entry)
// or as data in braces: the class name of the graphic (one length byte, then the name)
// followed by its file bytes:
//     Picture.Data = { 0A544A504547496D616765FFD8FF... }
// The writer stores Resource while the picture is unchanged since it was loaded from one.
// A named resource whose data cannot be read (damaged, too large, of no known kind) does not
// stop the reading: the picture holds a TUnreadableGraphic that reports the damage when it is
// first drawn, so that one broken picture file does not take its whole form with it. A
// resource that is missing, and data in braces, are errors of the description itself.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "classlib/core/Event.h"
#include "classlib/core/Persistent.h"

class TGraphic;
class TBitmap;
class TIcon;

class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // From another picture or a graphic (copied), or null (empty).
    void Assign(TPersistent* source) override;

    // The graphic, or null when the picture is empty; the picture owns it.
    TGraphic* Graphic() const { return FGraphic; }
    // Keeps a copy of `graphic` (null: empty).
    void SetGraphic(TGraphic* graphic);
    // The graphic as a bitmap; a picture holding something else is replaced by an empty bitmap.
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* bitmap);
    // The graphic as an icon, likewise.
    TIcon* Icon();
    int Width() const;
    int Height() const;

    // By extension (.bmp, .ico, .jpg, ...); raises EInvalidGraphic for unknown extensions,
    // missing files and bad data, leaving the picture as it was.
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);
    // An RCDATA resource holding a picture file (its kind found from its first bytes), else a
    // bitmap resource, else an icon resource of that name.
    void LoadFromResourceName(HINSTANCE instance, const std::string& name);
    // The resource the picture was last loaded from, while it is unchanged since.
    const std::string& ResourceName() const { return FResourceName; }

    TNotifyEvent OnChange;

    void DefineProperties(TFiler* filer) override;

    // Graphic kinds by file extension (without the dot) and, for recognising data, by the
    // bytes their files start with. TBitmap, TIcon and TJPEGImage are registered.
    static void RegisterFileFormat(const std::string& extension, const std::string& description, TClass graphicClass,
                                   const std::string& signature = {});
    // The registered class for a file extension or a graphic class name; null when none.
    static TClass GraphicClassForExtension(std::string_view extension);
    static TClass GraphicClassNamed(std::string_view className);
    // The registered class whose signature starts `data`; null when none matches.
    static TClass GraphicClassForData(const std::vector<std::uint8_t>& data);

protected:
    void AssignTo(TPersistent* dest) override;
    // Fires OnChange.
    virtual void Changed(TObject* sender);

private:
    // Puts `graphic` (owned, may be null) in place of the current one.
    void Install(TGraphic* graphic);
    void GraphicChanged(TObject* sender);
    static TGraphic* NewGraphic(TClass graphicClass);
    void ReadResource(const std::string& name);
    void ReadData(const std::vector<std::uint8_t>& data);
    std::vector<std::uint8_t> WriteData() const;

    TGraphic* FGraphic = nullptr;
    std::string FResourceName;
};
