// Truncated, mutated and garbage form descriptions, generated from real ones, given to the
// reader: each either reads into a whole form or raises an exception of the class library
// that names what is wrong; none crashes, and none leaves a form, a window or a GDI handle
// behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "RobustnessSupport.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Screen.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/FormReader.h"
#include "classlib/graphics/GdiHandles.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/StartUp.h"
#include "tests/support/Processes.h"

namespace {

using robust::kSeed;

// A settings module like the application's: values of each kind, ranges, defaults.
const char* const kSettingsModule = R"(object Settings: TDataModule
  object Speed: TScrVInteger
    Def = 5
    Ranges = <
      item
        Min = 1
        Max = 10
      end>
  end
  object Interval: TScrVDouble
    Def = 2.5
  end
  object Greeting: TScrVString
    Def = 'Hello, sky'
  end
  object Shown: TScrVBoolean
    Def = True
  end
  object Pictures: TScrVFileList
    RegistryPath = 'Software\Drowsel\<project>\Pictures'
  end
end
)";

// The real descriptions, each with the root class the reader can build here.
std::vector<std::pair<std::string, std::string>> RealDescriptions()
{
    auto rooted = [](std::string text, const std::string& rootClass) {
        const std::size_t colon = text.find(':'), end = text.find_first_of("\r\n");
        if (colon != std::string::npos && end != std::string::npos && colon < end)
            text.replace(colon + 2, end - colon - 2, rootClass);
        return text;
    };
    return {
        {"every control", rooted(robust::ResourceText("FUZZ_EVERYCONTROL"), "TForm")},
        {"saver form", rooted(robust::ResourceText("FUZZ_E2ESAVERFORM"), "TForm")},
        {"dialog", rooted(robust::ResourceText("FUZZ_E2EDIALOG"), "TForm")},
        {"saver settings", rooted(robust::ResourceText("FUZZ_E2ESETTINGS"), "TDataModule")},
        {"settings module", kSettingsModule},
    };
}

std::string Mutated(std::mt19937& random, std::string text)
{
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        switch (random() % 8) {
        case 0: text[at] = static_cast<char>(1 + random() % 255); break;             // a byte changed
        case 1: text.erase(at, 1 + random() % 12); break;                           // some bytes gone
        case 2: text.insert(at, text.substr(random() % text.size(), 1 + random() % 40)); break;  // repeated
        case 3: text.insert(at, robust::GarbageText(random, 1 + random() % 8)); break;
        case 4: text.insert(at, "99999999999999999999"); break;                      // a number too big
        case 5: text.insert(at, random() % 2 ? "'" : "<"); break;                    // an opened string or list
        case 6: {                                                                     // a line swapped
            const std::size_t line = text.find('\n', at);
            if (line != std::string::npos) text.insert(0, text.substr(line + 1, text.find('\n', line + 1) - line));
            break;
        }
        default: text.insert(at, "\r\nend\r\n"); break;
        }
    }
    return text;
}

int ThreadWindows()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(), [](HWND, LPARAM n) { return ++*reinterpret_cast<int*>(n), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(DamagedFormDescriptions, AreReadWholeOrRefusedByNameWithNothingLeftBehind)
{
    // A saver control read here must not start a run in the test program.
    testsupport::Replace<bool> noRun(gScrControlStartsRun, false);
    testsupport::Replace<TScrControl*> control(gScrControl, nullptr);
    std::mt19937 random(kSeed + 2);
    const auto descriptions = RealDescriptions();
    for (const auto& [name, text] : descriptions) ASSERT_GT(text.size(), 20u) << name;

    // Warm-up: the first read of each builds caches (classes, fonts) that stay.
    for (const auto& [name, text] : descriptions) CreateComponentFromText(text)->Free();
    const TGdiHandleCounts gdi = GdiHandleCounts();
    const int forms = Screen->FormCount();
    const int windows = ThreadWindows();

    int read = 0, refused = 0;
    const int perDescription = robust::Scaled(60);
    for (const auto& [name, text] : descriptions) {
        for (int i = 0; i < perDescription; ++i) {
            std::string damaged;
            switch (i % 3) {
            case 0: damaged = text.substr(0, random() % text.size()); break;  // truncated
            case 1: damaged = Mutated(random, text); break;
            default:
                damaged = i % 2 ? robust::GarbageText(random, 1 + random() % 400)
                                : "object X: TForm\r\n" + robust::GarbageText(random, 1 + random() % 200);
                break;
            }
            try {
                CreateComponentFromText(damaged)->Free();
                ++read;
            } catch (const Exception& e) {
                ++refused;
                EXPECT_FALSE(std::string(e.what()).empty()) << name;
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << ": not the class library's exception: " << e.what() << "\n" << damaged;
            }
            ASSERT_EQ(Screen->FormCount(), forms) << name << ": a half-built form stayed\n" << damaged;
            ASSERT_EQ(ThreadWindows(), windows) << name << ": a window stayed\n" << damaged;
        }
    }
    EXPECT_EQ(GdiHandleCounts(), gdi) << "GDI handles leaked";
    EXPECT_GT(refused, 0);
    std::printf("form descriptions: %d damaged (%d read whole, %d refused)\n", read + refused, read, refused);
}

}  // namespace
