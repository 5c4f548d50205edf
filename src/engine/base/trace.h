#pragma once

#include <string_view>

/// A record of when things happen, for measuring the game from outside. It is off unless the environment variable
/// BRISKO_TRACE names a file; then each line is "SECONDS KIND NAME", in seconds of the monotonic clock, which the
/// process that started the game can read as well.
namespace Engine::Trace {

bool IsOn();
/// Writes a line at once (when the trace is on).
void Mark(std::string_view kind, std::string_view name);
/// The same, with the time given: a moment already past.
void MarkAt(double seconds, std::string_view kind, std::string_view name);
/// The monotonic clock, in seconds.
double Now();

}  // namespace Engine::Trace
