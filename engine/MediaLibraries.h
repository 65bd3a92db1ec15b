#pragma once
// FFmpeg's libraries, which the engine opens with dlopen when it first needs
// them (MediaLibraries.cpp).

namespace engine {

// Starts opening the media libraries (and SDL2, for the sound) on a global
// worker and returns at once, so that a screen which is about to play video
// does not wait for them at its first play. Any thread; later calls do
// nothing. The engine's first use of a library waits for an opening still
// under way; nothing is opened twice. A library that cannot be opened is
// logged, and every video then ends in the error state, as without the
// preload.
void preloadMediaLibraries();

}  // namespace engine
