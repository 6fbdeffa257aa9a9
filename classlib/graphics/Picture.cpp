/*
 * Holds one graphic at a time and replaces it as a whole. Loads and copies fill a new graphic
 * inside a holder that frees it on failure, then pass it to Install, which drops the old one,
 * clears the resource name and fires OnChange. The class to create comes from a shared format
 * table, searched by extension, leading bytes or class name. Later edits of the held graphic
 * return through GraphicChanged, which also forgets the resource name. That name decides whether a
 * form description gets Resource or Data, so code that keeps it must set it after Install.
 */
#include "classlib/graphics/Picture.h"

#include <algorithm>
#include <memory>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "classlib/core/StrUtils.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/GraphicsExceptions.h"
#include "classlib/graphics/Icon.h"
#include "classlib/graphics/UnreadableGraphic.h"

namespace {

// One row of the format table. An empty Signature means the format is never recognised by content,
// only by extension or class name.
struct TFileFormat {
    std::string Extension;
    std::string Description;
    TClass GraphicClass;
    std::string Signature;
};

std::vector<TFileFormat>& Formats()
{
    // Built on the first call, so a format registered during another file's static initialisation
    // already finds the table with its built-in rows.
    static std::vector<TFileFormat> formats = [] {
        RegisterClasses({TBitmap::StaticClass(), TIcon::StaticClass()});
        // The icon signature is given its length of 4 because a plain literal would stop at its
        // first zero byte and leave an empty signature.
        return std::vector<TFileFormat>{
            {"bmp", "Bitmap", TBitmap::StaticClass(), "BM"},
            {"ico", "Icon", TIcon::StaticClass(), std::string("\0\0\1\0", 4)},
        };
    }();
    return formats;
}

// Frees a graphic unless it was handed on (unique_ptr with Free()).
struct TFreeGraphic {
    void operator()(TGraphic* graphic) const { graphic->Free(); }
};
using TGraphicHolder = std::unique_ptr<TGraphic, TFreeGraphic>;

std::string ExtensionOf(const std::string& fileName)
{
    const auto dot = fileName.find_last_of('.');
    const auto slash = fileName.find_last_of("\\/:");
    // A dot before the last separator belongs to a folder: in C:\pics.old\photo the dot is at 7
    // and the separator at 11, so the result is empty.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return fileName.substr(dot + 1);
}

}  // namespace

TClass TPicture::StaticClass()
{
    static const TClass meta = TClassBuilder<TPicture, TPersistent>("TPicture").Build();
    return meta;
}

TPicture::TPicture() = default;

TPicture::~TPicture()
{
    // The graphic is freed directly rather than through Install, so destruction fires no OnChange.
    if (FGraphic) FGraphic->Free();
}

// ---------------------------------------------------------------------------- file formats

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description, TClass graphicClass,
                                  const std::string& signature)
{
    auto& formats = Formats();
    for (auto& format : formats) {
        if (SameText(format.Extension, extension)) {
            // Replacing the row in place keeps its position in the search order. The signature is
            // replaced too, so omitting it ends recognition by content for this extension.
            format = {extension, description, graphicClass, signature};
            return;
        }
    }
    formats.push_back({extension, description, graphicClass, signature});
}

TClass TPicture::GraphicClassForExtension(std::string_view extension)
{
    for (const auto& format : Formats())
        if (SameText(format.Extension, extension)) return format.GraphicClass;
    return nullptr;
}

TClass TPicture::GraphicClassNamed(std::string_view className)
{
    for (const auto& format : Formats())
        if (SameText(format.GraphicClass->ClassName(), className)) return format.GraphicClass;
    return nullptr;
}

TClass TPicture::GraphicClassForData(const std::vector<std::uint8_t>& data)
{
    // The first matching row wins. The size test must precede std::equal, which reads as many
    // bytes of data as the signature has. The cast matters where char is signed: a signature byte
    // 0xFF would otherwise compare as -1 against 255.
    for (const auto& format : Formats()) {
        const std::string& signature = format.Signature;
        if (!signature.empty() && data.size() >= signature.size() &&
            std::equal(signature.begin(), signature.end(), data.begin(),
                       [](char s, std::uint8_t d) { return static_cast<std::uint8_t>(s) == d; }))
            return format.GraphicClass;
    }
    return nullptr;
}

TGraphic* TPicture::NewGraphic(TClass graphicClass)
{
    // The result belongs to the caller. An object that turns out not to be a TGraphic is freed
    // before the exception leaves.
    TObject* object = graphicClass && graphicClass->CanCreate() ? graphicClass->Create() : nullptr;
    auto* graphic = dynamic_cast<TGraphic*>(object);
    if (!graphic) {
        if (object) object->Free();
        throw EInvalidGraphic(std::string("A ") + (graphicClass ? graphicClass->ClassName() : "nil") +
                              " cannot be held by a picture");
    }
    return graphic;
}

// -------------------------------------------------------------------------------- contents

void TPicture::Install(TGraphic* graphic)
{
    // The new graphic is in place before the old one is freed and before Changed runs, so a
    // handler calling Graphic() gets the new one. Never pass the current graphic: it would be
    // freed while still held.
    TGraphic* old = FGraphic;
    FGraphic = graphic;
    if (FGraphic) FGraphic->OnChange = TNotifyEvent(this, &TPicture::GraphicChanged);
    if (old) old->Free();
    FResourceName.clear();
    Changed(this);
}

void TPicture::SetGraphic(TGraphic* graphic)
{
    // Without this test, setting the held graphic again would copy it and report a change.
    if (graphic == FGraphic) return;
    if (!graphic) {
        Install(nullptr);
        return;
    }
    TGraphicHolder copy(NewGraphic(graphic->ClassType()));
    copy->Assign(graphic);
    Install(copy.release());
}

TBitmap* TPicture::Bitmap()
{
    // The cast also yields null for an empty picture, so this getter can install a bitmap and fire
    // OnChange.
    if (!dynamic_cast<TBitmap*>(FGraphic)) Install(new TBitmap);
    return static_cast<TBitmap*>(FGraphic);
}

void TPicture::SetBitmap(TBitmap* bitmap) { SetGraphic(bitmap); }

TIcon* TPicture::Icon()
{
    if (!dynamic_cast<TIcon*>(FGraphic)) Install(new TIcon);
    return static_cast<TIcon*>(FGraphic);
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

void TPicture::Assign(TPersistent* source)
{
    if (source == this) return;
    if (source == nullptr) {
        SetGraphic(nullptr);
    } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
        // Install clears the name, so it is put back after the copy. An OnChange handler running
        // in between sees an empty ResourceName().
        const std::string resource = picture->FResourceName;
        SetGraphic(picture->FGraphic);
        FResourceName = resource;
    } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::AssignTo(TPersistent* dest)
{
    if (auto* graphic = dynamic_cast<TGraphic*>(dest)) {
        graphic->Assign(FGraphic);
        return;
    }
    TPersistent::AssignTo(dest);
}

void TPicture::GraphicChanged(TObject*)
{
    // The edited graphic no longer matches its resource, so the next write stores Data instead.
    FResourceName.clear();
    Changed(this);
}

void TPicture::Changed(TObject*)
{
    // Handlers receive the picture as sender, not the graphic that changed.
    if (OnChange) OnChange(this);
}

// --------------------------------------------------------------------------------- loading

void TPicture::LoadFromFile(const std::string& fileName)
{
    const std::string extension = ExtensionOf(fileName);
    TClass graphicClass = GraphicClassForExtension(extension);
    if (!graphicClass)
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ") of " + fileName);
    TGraphicHolder graphic(NewGraphic(graphicClass));
    graphic->LoadFromFile(fileName);
    Install(graphic.release());
}

void TPicture::SaveToFile(const std::string& fileName)
{
    // An empty picture writes no file and raises nothing.
    if (FGraphic) FGraphic->SaveToFile(fileName);
}

void TPicture::LoadFromResourceName(HINSTANCE instance, const std::string& name)
{
    TGraphicHolder graphic;
    if (FindResourceA(instance, name.c_str(), RT_RCDATA)) {
        const std::vector<std::uint8_t> data = LoadResourceBytes(instance, name.c_str(), RT_RCDATA);
        TClass graphicClass = GraphicClassForData(data);
        if (!graphicClass) throw EInvalidGraphic("Resource '" + name + "' holds no picture of a known kind");
        graphic.reset(NewGraphic(graphicClass));
        try {
            graphic->LoadFromData(data);
        } catch (const EInvalidGraphic& error) {
            // The resource name is added here because ReadResource may keep this message as the
            // placeholder's reason.
            throw EInvalidGraphic(error.Message() + " (resource '" + name + "')");
        }
    } else if (FindResourceA(instance, name.c_str(), RT_BITMAP)) {
        graphic.reset(new TBitmap);
        graphic->LoadFromResourceName(instance, name);
    } else if (FindResourceA(instance, name.c_str(), RT_GROUP_ICON)) {
        graphic.reset(new TIcon);
        graphic->LoadFromResourceName(instance, name);
    } else {
        throw EInvalidGraphic("Resource '" + name + "' not found");
    }
    Install(graphic.release());
    // Must follow Install, which clears the name.
    FResourceName = name;
}

// ----------------------------------------------------------------------------- descriptions

void TPicture::DefineProperties(TFiler* filer)
{
    // The two conditions exclude each other, and a picture that has no resource name and no
    // graphic, or an empty one, writes neither. WriteData relies on the second condition for a
    // non-null FGraphic.
    TPersistent::DefineProperties(filer);
    filer->DefineProperty(
        "Resource", [this](TReader& reader) { ReadResource(reader.ReadString()); },
        [this](TWriter& writer) { writer.WriteString(FResourceName); }, !FResourceName.empty());
    filer->DefineBinaryProperty(
        "Data", [this](const std::vector<std::uint8_t>& data) { ReadData(data); }, [this] { return WriteData(); },
        FResourceName.empty() && FGraphic && !FGraphic->Empty());
}

void TPicture::ReadResource(const std::string& name)
{
    const HINSTANCE program = GetModuleHandleA(nullptr);
    try {
        LoadFromResourceName(program, name);
    } catch (const EInvalidGraphic& error) {
        // An RCDATA entry that exists means its data was at fault, so a placeholder takes its
        // place; otherwise the error goes on to the reader.
        if (!FindResourceA(program, name.c_str(), RT_RCDATA)) throw;
        Install(new TUnreadableGraphic(error.Message()));
        // Keeping the name lets the form be written back with the same Resource entry.
        FResourceName = name;
    }
}

void TPicture::ReadData(const std::vector<std::uint8_t>& data)
{
    if (data.empty()) throw EInvalidGraphic("Picture data without a graphic class");
    // For a TBitmap the first byte is 7, the name fills bytes 1 to 7 and the file starts at byte
    // 8, so at least 8 bytes are needed.
    const std::size_t nameLength = data[0];
    if (data.size() < 1 + nameLength) throw EInvalidGraphic("Picture data cut short in the graphic class name");
    const std::string className(data.begin() + 1, data.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength));
    TClass graphicClass = GraphicClassNamed(className);
    if (!graphicClass) throw EInvalidGraphic("Unknown picture kind " + className + " in picture data");
    TGraphicHolder graphic(NewGraphic(graphicClass));
    graphic->LoadFromData(std::vector<std::uint8_t>(data.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength), data.end()));
    Install(graphic.release());
}

std::vector<std::uint8_t> TPicture::WriteData() const
{
    const std::string& className = FGraphic->ClassName();
    const std::vector<std::uint8_t> bytes = FGraphic->SaveToData();
    std::vector<std::uint8_t> data(1 + className.size() + bytes.size());
    // The length has a single byte, so a class name must not exceed 255 characters.
    data[0] = static_cast<std::uint8_t>(className.size());
    std::copy(className.begin(), className.end(), data.begin() + 1);
    std::copy(bytes.begin(), bytes.end(), data.begin() + 1 + static_cast<std::ptrdiff_t>(className.size()));
    return data;
}
