#pragma once

namespace Engine::Graphics {

/// Keeps every shared library loaded so far mapped until the process ends, the graphics driver among them.
///
/// The driver that a context loads keeps memory from its globals for the life of the process. Were it unloaded when
/// the video system shuts down, that memory would be neither freed nor reachable, and a leak checker could not tell
/// it from a leak of ours; mapped, it is memory in use like any other library's.
void KeepLoadedLibraries();

}  // namespace Engine::Graphics
