// Form descriptions: the tokenizer over the whole text, then the reader with the form tests'
// component family registered. A description that reads is written, read back and written
// again: both readings must give the same text, and nothing may be left alive.
#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/core/Component.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/FormParser.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "FormTestClasses.h"
#include "fuzz/FuzzCheck.h"

namespace {

void Tokenize(std::string_view text)
{
    try {
        TFormParser parser(text);
        while (parser.Token() != TFormToken::EndOfText) parser.Next();
    } catch (const EParserError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    formtest::RegisterFormTestClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Tokenize(text);

    const int liveBefore = formtest::gLiveComponents;
    // Read into a form that exists already, as a form's constructor reads its description:
    // a refusal leaves the form as it was, with no component of the failed read.
    auto* form = new formtest::TSampleForm(nullptr);
    try {
        ReadComponentFromText(form, text);
    } catch (const Exception&) {
        FUZZ_CHECK(form->ComponentCount() == 0, "a refused description left components in the form");
    }
    form->Free();
    FUZZ_CHECK(formtest::gLiveComponents == liveBefore, "a form read into left components behind");

    TComponent* root = nullptr;
    try {
        root = CreateComponentFromText(text);
    } catch (const Exception&) {
        FUZZ_CHECK(formtest::gLiveComponents == liveBefore, "a refused description left components behind");
        formtest::gLoadedLog.clear();
        return 0;
    }
    const std::string written = WriteComponentToText(root);
    root->Free();
    TComponent* again = nullptr;
    try {
        again = CreateComponentFromText(written);
    } catch (const Exception& e) {
        FuzzFailure("a written description reads back", std::string(e.what()) + "\n--- written:\n" + written);
    }
    const std::string rewritten = WriteComponentToText(again);
    again->Free();
    FUZZ_CHECK(rewritten == written, "--- first:\n" + written + "\n--- second:\n" + rewritten);
    FUZZ_CHECK(formtest::gLiveComponents == liveBefore, "freed trees left components behind");
    formtest::gLoadedLog.clear();
    return 0;
}
