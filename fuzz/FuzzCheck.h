#pragma once
// What the fuzz targets share: a check that stops the run with the input's finding, so that
// libFuzzer keeps the input as a crash and reports the message.
#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void FuzzFailure(const std::string& what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                     \
    do {                                                                  \
        if (!(condition)) FuzzFailure(#condition, std::string(detail));   \
    } while (false)
