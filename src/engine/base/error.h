#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Engine {

enum class ErrorKind {
    General,
    NullArgument,
    InvalidArgument,
    ArgumentOutOfRange,
    InvalidOperation,
    InvalidCast,
    IndexOutOfRange,
    KeyNotFound,
    NotSupported,
    NullReference,
    MissingComponent,
    Format,
    Overflow,
    Ambiguous,
    Invocation,
    Io,
    AccessDenied,
};

/// The one exception type of the program: a kind, a message, and optionally the argument at fault and a cause.
class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, std::string message, std::string argumentName = {}, std::exception_ptr cause = {});

    static Error NullArgument(std::string argumentName, std::string message = {});
    static Error InvalidArgument(std::string message, std::string argumentName = {});
    static Error ArgumentOutOfRange(std::string argumentName, std::string message = {});
    static Error InvalidOperation(std::string message = {});
    static Error InvalidCast(std::string message = {});
    static Error IndexOutOfRange(std::string message = {});
    static Error KeyNotFound(std::string message = {});
    static Error NotSupported(std::string message = {});
    static Error NullReference(std::string message = {});

    ErrorKind Kind() const { return kind; }
    const std::string& Message() const { return message; }
    const std::string& ArgumentName() const { return argumentName; }
    const std::exception_ptr& Cause() const { return cause; }

private:
    ErrorKind kind;
    std::string message;
    std::string argumentName;
    std::exception_ptr cause;
};

/// One line that tells of any exception and its chain of causes.
std::string DescribeException(const std::exception_ptr& exception);

}  // namespace Engine
