#pragma once
// The class library's exception family. Every misuse the library detects raises one of these,
// with a message that names the class, property, component or text involved.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}

    const std::string& Message() const noexcept { return FMessage; }
    void SetMessage(std::string message) { FMessage = std::move(message); }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A text or value that cannot be converted, or an Assign between classes that do not know
// each other ("Cannot assign a TFont to a TStrings").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Misuse of a component: invalid or duplicate name, a class without a component constructor.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A class name that is not registered, or registered twice for different classes.
class EClassNotFound : public Exception {
public:
    using Exception::Exception;
};

// Index out of bounds and similar misuse of the list classes.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Access to a published property that does not exist, is read-only, or gets a value of the
// wrong kind.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

// An operation that is not valid in the object's current state (calling an unbound event).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// Bad form descriptions and streaming problems; the form reader and writer raise these.
class EFilerError : public Exception {
public:
    using Exception::Exception;
};

class EReadError : public EFilerError {
public:
    using EFilerError::EFilerError;
};

class EWriteError : public EFilerError {
public:
    using EFilerError::EFilerError;
};
