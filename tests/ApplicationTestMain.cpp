// The main of the test programs that run with an initialised Application, as a program does,
// titled TEST_APPLICATION_TITLE (set by the build): a saver's tests take the saver's title, so
// that the settings live where the saver keeps them. An exception that reaches the application
// (from a window procedure or an event) fails the running test instead of opening a message box
// nobody would close.
#include <gtest/gtest.h>

#include "classlib/controls/Application.h"

#ifndef TEST_APPLICATION_TITLE
#error "TEST_APPLICATION_TITLE names the test program's application"
#endif

namespace {

class TExceptionSink : public TObject {
public:
    void Report(TObject*, const std::exception& e) { ADD_FAILURE() << "Exception reached the application: " << e.what(); }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    Application->SetTitle(TEST_APPLICATION_TITLE);
    TExceptionSink sink;
    Application->OnException = TExceptionEvent(&sink, &TExceptionSink::Report);
    const int result = RUN_ALL_TESTS();
    Application->OnException.Clear();
    DoneApplication();
    return result;
}
