// The control tests run with an initialised Application, as a program does. An exception
// that reaches the application (from a window procedure or an event) fails the running test
// instead of opening a message box nobody would close.
#include <gtest/gtest.h>

#include "classlib/controls/Application.h"

namespace {

class TExceptionSink : public TObject {
public:
    void Report(TObject* sender, const std::exception& e)
    {
        ADD_FAILURE() << "Exception reached the application: " << e.what();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    Application->SetTitle("Controls tests");
    TExceptionSink sink;
    Application->OnException = TExceptionEvent(&sink, &TExceptionSink::Report);
    const int result = RUN_ALL_TESTS();
    Application->OnException.Clear();
    DoneApplication();
    return result;
}
