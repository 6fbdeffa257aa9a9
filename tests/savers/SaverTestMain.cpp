// A saver's tests run in an application titled as the saver (SAVER_TITLE, set by the build),
// so that the settings live where the saver keeps them. An exception that reaches the
// application fails the test.
#include <gtest/gtest.h>

#include "classlib/controls/Application.h"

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
    Application->SetTitle(SAVER_TITLE);
    TExceptionSink sink;
    Application->OnException = TExceptionEvent(&sink, &TExceptionSink::Report);
    const int result = RUN_ALL_TESTS();
    Application->OnException.Clear();
    DoneApplication();
    return result;
}
