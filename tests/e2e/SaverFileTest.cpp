// Each shipped saver (Skyvane.scr, Deepfield.scr) as Windows finds it in a folder: the name the
// display settings list, the icon, the manifest that gives its dialogs the current common
// controls, and the runtime's bitmaps and shared descriptions.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/Processes.h"

namespace {

class SaverFile : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const std::string path = testsupport::ProgramFolder() + "\\" + GetParam() + ".scr";
        Module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(Module, nullptr) << path << ": error " << GetLastError();
    }
    void TearDown() override
    {
        if (Module) FreeLibrary(Module);
    }
    std::string Resource(LPCSTR name, LPCSTR type)
    {
        HRSRC info = FindResourceA(Module, name, type);
        if (!info) return {};
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(Module, info)));
        return std::string(bytes, SizeofResource(Module, info));
    }

    HMODULE Module = nullptr;
};

TEST_P(SaverFile, CarriesItsNameAndIcon)
{
    char name[64] = {};
    ASSERT_GT(LoadStringA(Module, 1, name, sizeof name), 0);
    EXPECT_STREQ(name, GetParam());
    EXPECT_NE(FindResourceA(Module, "MAINICON", MAKEINTRESOURCEA(14)), nullptr) << "icon group MAINICON";
}

TEST_P(SaverFile, ItsManifestAsksForTheCurrentCommonControls)
{
    const std::string manifest = Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
    const size_t controls = manifest.find("name=\"Microsoft.Windows.Common-Controls\"");
    ASSERT_NE(controls, std::string::npos) << manifest;
    EXPECT_NE(manifest.find("version=\"6.0.0.0\"", controls), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
}

TEST_P(SaverFile, CarriesTheRuntimesMonitorPictureAndSharedDescriptionsBesideItsOwnResources)
{
    const std::string bitmap = Resource("SCRMONITOR", MAKEINTRESOURCEA(2));  // RT_BITMAP
    ASSERT_GE(bitmap.size(), sizeof(BITMAPINFOHEADER));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bitmap.data());
    EXPECT_EQ(header->biWidth, 368);
    EXPECT_EQ(header->biHeight, 170);
    EXPECT_EQ(header->biBitCount, 4);
    for (const char* shared : {"SCRGENERALPAGE", "SCRSYSTEMSETTINGS"})
        EXPECT_NE(Resource(shared, MAKEINTRESOURCEA(10)).find("object "), std::string::npos) << shared;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SaverFile, ::testing::Values("Skyvane", "Deepfield"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
