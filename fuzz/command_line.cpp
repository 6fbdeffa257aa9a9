// The command line: any text gives a mode the runtime knows and an argument inside the text;
// a window number that reads, given again in decimal, gives the same mode and number.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "runtime/scrb4/CommandLineSyntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);  // read up to a NUL, as the system gives it
    const TScrSwitch given = ReadScrSwitch(text.c_str());
    FUZZ_CHECK(given.Mode == smNone || given.Mode == smSFull || given.Mode == smSPMain ||
                   given.Mode == smCRegular || given.Mode == smPasswordChange,
               ScrModeName(given.Mode));
    const std::size_t length = std::strlen(text.c_str());
    if (given.Mode == smNone) {
        FUZZ_CHECK(*given.Argument == '\0' && !given.Given, text);
        return 0;
    }
    const bool inside = given.Argument >= text.c_str() && given.Argument <= text.c_str() + length;
    FUZZ_CHECK(inside || (!given.Given && *given.Argument == '\0'), text);
    FUZZ_CHECK(given.Mode != smSPMain || *given.Argument != '\0', text);

    long long number = 0;
    if (given.Mode != smSFull && !given.Scrprev && ReadWindowNumber(given.Argument, &number)) {
        const char letter = given.Mode == smSPMain ? 'p' : given.Mode == smCRegular ? 'c' : 'a';
        const std::string line = std::string("\"C:\\Saver.scr\" /") + letter + " " + std::to_string(number);
        const TScrSwitch again = ReadScrSwitch(line.c_str());
        long long numberAgain = 0;
        FUZZ_CHECK(again.Mode == given.Mode, line);
        FUZZ_CHECK(ReadWindowNumber(again.Argument, &numberAgain) && numberAgain == number, line);
    }
    return 0;
}
