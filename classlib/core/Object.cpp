/*
 * Provides the root class's type queries, its controlled destruction through Free, and the
 * reporting of exceptions that cannot be passed on.
 */
#include "classlib/core/Object.h"

#include <cstdio>
#include <exception>

#include "classlib/core/ClassBuilder.h"

namespace {

TExceptionReporter gExceptionReporter = nullptr;

}  // namespace

void SetExceptionReporter(TExceptionReporter reporter) { gExceptionReporter = reporter; }

void ReportCurrentException(TObject* sender)
{
    if (gExceptionReporter) {
        gExceptionReporter(sender);
        return;
    }
    try {
        // Rethrows the exception being handled to learn its type, so this function must be called
        // from within a catch block.
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unknown exception\n");
    }
}

TClass TObject::StaticClass()
{
    static const TClass meta = TClassBuilder<TObject, void>("TObject").Build();
    return meta;
}

const std::string& TObject::ClassName() const { return ClassType()->ClassName(); }

TClass TObject::ClassParent() const { return ClassType()->ClassParent(); }

bool TObject::InheritsFrom(TClass other) const { return ClassType()->InheritsFrom(other); }

void TObject::Free()
{
    // A second Free during BeforeDestruction or the destructor returns here instead of deleting
    // twice.
    if (FFreeing) return;
    FFreeing = true;
    try {
        BeforeDestruction();
    } catch (...) {
        // The error is reported, not passed on, so deletion still follows.
        ReportCurrentException(this);
    }
    delete this;
}
