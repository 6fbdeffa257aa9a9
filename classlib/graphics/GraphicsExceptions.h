#pragma once
// Errors of the graphics layer.

#include "classlib/core/Exceptions.h"

// Picture data that cannot be read: an unknown format, a corrupt or truncated file, a
// resource that does not exist.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// An operation a graphic or canvas cannot do in its state (drawing on a canvas without a
// device context, a GDI object that cannot be created).
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};
