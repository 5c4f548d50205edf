#include "engine/base/error.h"

#include "engine/base/enum_names.h"

namespace Engine {

ENGINE_ENUM_NAMES(ErrorKind, General, NullArgument, InvalidArgument, ArgumentOutOfRange, InvalidOperation, InvalidCast,
                  IndexOutOfRange, KeyNotFound, NotSupported, NullReference, MissingComponent, Format, Overflow,
                  Ambiguous, Invocation, Io, AccessDenied)

namespace {

std::string Summary(ErrorKind kind, const std::string& message, const std::string& argumentName) {
    std::string summary = EnumName(kind) + "Error";
    if (!message.empty()) summary += ": " + message;
    if (!argumentName.empty()) summary += " (argument: " + argumentName + ")";
    return summary;
}

}  // namespace

Error::Error(ErrorKind kind, std::string message, std::string argumentName, std::exception_ptr cause)
    : std::runtime_error(Summary(kind, message, argumentName)),
      kind(kind),
      message(std::move(message)),
      argumentName(std::move(argumentName)),
      cause(std::move(cause)) {}

Error Error::NullArgument(std::string argumentName, std::string message) {
    return {ErrorKind::NullArgument, std::move(message), std::move(argumentName)};
}

Error Error::InvalidArgument(std::string message, std::string argumentName) {
    return {ErrorKind::InvalidArgument, std::move(message), std::move(argumentName)};
}

Error Error::ArgumentOutOfRange(std::string argumentName, std::string message) {
    return {ErrorKind::ArgumentOutOfRange, std::move(message), std::move(argumentName)};
}

Error Error::InvalidOperation(std::string message) { return {ErrorKind::InvalidOperation, std::move(message)}; }
Error Error::InvalidCast(std::string message) { return {ErrorKind::InvalidCast, std::move(message)}; }
Error Error::IndexOutOfRange(std::string message) { return {ErrorKind::IndexOutOfRange, std::move(message)}; }
Error Error::KeyNotFound(std::string message) { return {ErrorKind::KeyNotFound, std::move(message)}; }
Error Error::NotSupported(std::string message) { return {ErrorKind::NotSupported, std::move(message)}; }
Error Error::NullReference(std::string message) { return {ErrorKind::NullReference, std::move(message)}; }

std::string DescribeException(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const Error& error) {
        return error.Cause() ? std::string(error.what()) + " <- " + DescribeException(error.Cause()) : error.what();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace Engine
