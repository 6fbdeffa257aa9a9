/*
 * Decides for each error whether it becomes a trace line or a message box. The handler asks
 * IsSaverError, which goes by the running mode first and only then by the sender's owners and
 * parents.
 */
#include "savers/skyvane/SaverErrors.h"

#include "savers/skyvane/Saver.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Control.h"

namespace {

bool InSaverForm(TComponent* component)
{
    for (TComponent* c = component; c; c = c->Owner())
        if (dynamic_cast<TSaverForm*>(c)) return true;
    // A control's parent can differ from its owner, so this finds a control that sits inside a
    // slideshow window without being owned by one. A null sender skips both loops and gives false.
    for (auto* control = dynamic_cast<TControl*>(component); control; control = control->Parent())
        if (dynamic_cast<TSaverForm*>(control)) return true;
    return false;
}

// The event needs an object to call.
struct TErrorRouter {
    void Handle(TObject* sender, const std::exception& error) { HandleApplicationError(sender, error); }
} gRouter;

}  // namespace

bool IsSaverError(TObject* sender)
{
    if (gScrMode == smSFull || gScrMode == smSPMain) return true;
    return InSaverForm(dynamic_cast<TComponent*>(sender));
}

void HandleApplicationError(TObject* sender, const std::exception& error)
{
    if (IsSaverError(sender))
        ScrDebug(tlErr, std::string("Error in the slideshow: ") + error.what());
    else
        Application->ShowException(error);
}

void RouteSaverErrorsToTrace() { Application->OnException = TExceptionEvent(&gRouter, &TErrorRouter::Handle); }

void TraceEscapedError(const std::exception_ptr& error)
{
    std::string what = "an unknown exception";
    try {
        // Rethrowing is how the type behind the pointer is found. A null pointer must not be
        // rethrown, so it keeps the default text.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    // Written once the exception is handled, not while it is in flight.
    ScrDebug(tlErr, "Skyvane ends on an error: " + what);
}
