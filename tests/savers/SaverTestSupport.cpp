/*
 * Both helpers set global saver state around a callback and undo it afterwards, also when the
 * callback throws, so that one failed creation cannot affect later tests.
 */
#include "SaverTestSupport.h"

#include "runtime/Scrb4.h"

namespace savertest {

void WithoutRun(const std::function<void()>& create)
{
    // The earlier value is restored, not simply true, so nested calls work.
    const bool startsRun = gScrControlStartsRun;
    gScrControlStartsRun = false;
    try {
        create();
    } catch (...) {
        gScrControlStartsRun = startsRun;
        throw;
    }
    gScrControlStartsRun = startsRun;
}

void WithSuggestions(int clientWidth, int clientHeight, const std::function<void()>& create)
{
    // Needs an existing gScrControl, so create the settings module first.
    TScrFormCreateSuggestions& s = gScrControl->Suggestions();
    s.Valid = {};
    s.Mode = smSPConfig;
    s.BorderStyle = bsNone;
    s.Left = 0;
    s.Top = 0;
    s.Width = clientWidth;
    s.Height = clientHeight;
    s.Position = poDesigned;
    s.Valid << fcsMode << fcsBorderStyle << fcsPlace << fcsSize << fcsPosition;
    gScrControl->SetSuggestionsValid(true);
    try {
        create();
    } catch (...) {
        gScrControl->SetSuggestionsValid(false);
        throw;
    }
    gScrControl->SetSuggestionsValid(false);
}

}  // namespace savertest
