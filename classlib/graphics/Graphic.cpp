/*
 * Gives graphics their shared loading, saving and change reporting. Files, byte vectors and
 * resources are all turned into streams, so that LoadFromStream and SaveToStream are the two
 * places where a picture format matters. Resizing and saving as defined here raise an error naming
 * the class. The free functions at the end fetch raw bytes from resources and streams.
 */
#include "classlib/graphics/Graphic.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/GraphicsExceptions.h"

TClass TGraphic::StaticClass()
{
    static const TClass meta = TClassBuilder<TGraphic, TPersistent>("TGraphic").Build();
    return meta;
}

void TGraphic::SetWidth(int)
{
    throw EInvalidGraphicOperation("The width of a " + ClassName() + " cannot be changed");
}

void TGraphic::SetHeight(int)
{
    throw EInvalidGraphicOperation("The height of a " + ClassName() + " cannot be changed");
}

void TGraphic::SetTransparent(bool transparent)
{
    // Setting the current value again reports nothing and leaves FModified alone.
    if (transparent == FTransparent) return;
    FTransparent = transparent;
    Changed(this);
}

void TGraphic::Changed(TObject*)
{
    // The flag is set before the handler runs, so a handler that looks at it sees the change. The
    // handler receives this graphic, whatever object was passed in.
    FModified = true;
    if (OnChange) OnChange(this);
}

HDC TGraphic::CanvasDC(TCanvas* canvas)
{
    // Has to run before FHandle is read, so that the value returned is the one in place after this
    // call.
    canvas->RequireHandle();
    return canvas->FHandle;
}

void TGraphic::SaveToStream(std::ostream&)
{
    throw EInvalidGraphicOperation("A " + ClassName() + " cannot be saved");
}

void TGraphic::LoadFromFile(const std::string& fileName)
{
    // Binary mode stops Windows from translating line ends or taking a 0x1A byte as the end of the
    // file.
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EInvalidGraphic("Cannot open the picture file " + fileName);
    try {
        LoadFromStream(file);
    } catch (const EInvalidGraphic& error) {
        // Adds the file name, which the stream reader cannot know. Exceptions of unrelated types
        // pass through unchanged.
        throw EInvalidGraphic(error.Message() + " (file " + fileName + ")");
    }
}

void TGraphic::SaveToFile(const std::string& fileName)
{
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) throw EInvalidGraphic("Cannot create the picture file " + fileName);
    SaveToStream(file);
    // Buffered bytes reach the file here, so that a full disk shows up in the check below; an
    // error while the destructor closes the file would go unnoticed.
    file.flush();
    if (!file) throw EInvalidGraphic("Cannot write the picture file " + fileName);
}

void TGraphic::LoadFromData(const std::vector<std::uint8_t>& data)
{
    std::istringstream stream(std::string(data.begin(), data.end()), std::ios::binary);
    LoadFromStream(stream);
}

std::vector<std::uint8_t> TGraphic::SaveToData()
{
    std::ostringstream stream(std::ios::binary);
    SaveToStream(stream);
    const std::string bytes = stream.str();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void TGraphic::LoadFromResourceName(HINSTANCE instance, const std::string& name)
{
    // Stands outside the try because its own error already names the resource, which the handler
    // would otherwise add a second time.
    const std::vector<std::uint8_t> bytes = LoadResourceBytes(instance, name.c_str(), RT_RCDATA);
    try {
        LoadFromData(bytes);
    } catch (const EInvalidGraphic& error) {
        throw EInvalidGraphic(error.Message() + " (resource '" + name + "')");
    }
}

void TGraphic::LoadFromResourceID(HINSTANCE instance, int id)
{
    const std::vector<std::uint8_t> bytes = LoadResourceBytes(instance, MAKEINTRESOURCEA(id), RT_RCDATA);
    try {
        LoadFromData(bytes);
    } catch (const EInvalidGraphic& error) {
        throw EInvalidGraphic(error.Message() + " (resource #" + std::to_string(id) + ")");
    }
}

std::string ResourceDisplayName(const char* name)
{
    // A resource name can be a small number packed into the pointer, which must not be read as
    // text: MAKEINTRESOURCEA(101) gives "#101".
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return "'" + std::string(name) + "'";
}

std::vector<std::uint8_t> LoadResourceBytes(HINSTANCE instance, const char* name, const char* type)
{
    // Each step is skipped when the one before it failed, so a missing resource and one that
    // cannot be loaded end in the same error.
    HRSRC found = FindResourceA(instance, name, type);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) throw EInvalidGraphic("Resource " + ResourceDisplayName(name) + " not found");
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    // The bytes are copied, so the result stays valid even if the module is unloaded.
    return std::vector<std::uint8_t>(first, first + SizeofResource(instance, found));
}

std::vector<std::uint8_t> ReadStreamBytes(std::istream& stream)
{
    // Reads from the current position to the end. Stream buffer iterators keep whitespace bytes,
    // which formatted reading would skip; an exhausted stream gives an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}
