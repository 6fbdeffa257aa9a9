// The preview in a window of another program (the p and l switches with a window handle):
// the test saver is built without preview embedding, so it says so and ends by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "E2eSupport.h"

namespace e2e {
namespace {

class Preview : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capture.Ready()); }
    DebugOutputCapture capture;
};

TEST_F(Preview, WithoutEmbeddingThePreviewIsRefusedAndTheRunEnds)
{
    ForeignWindow host({100, 100, 400, 300});
    char hex[32] = {};
    std::snprintf(hex, sizeof hex, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(host.Handle())));
    for (const std::string& arguments : {"/p " + host.Number(), "/p:" + host.Number(), "/P" + host.Number(),
                                         "-l " + std::string(hex)}) {
        SCOPED_TRACE(arguments);
        SaverRun run(capture, arguments);
        // At the release level no trace window holds the run open.
        EXPECT_EQ(run.WaitForExit(), 0u);
        EXPECT_TRUE(run.WaitForTrace("No preview embedding in this program"));
        const std::vector<std::string> trace = run.Trace();
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "Command line gave odd result"), 0);
        EXPECT_TRUE(IsWindowEnabled(host.Handle()));
    }
}

}  // namespace
}  // namespace e2e
