#pragma once
// libcurl is not linked: platform/net/CurlLibrary.cpp opens it and forwards
// the network layer's calls to it.

namespace platform {

// Starts opening libcurl on a thread of its own, so the main thread goes on
// with the start-up meanwhile; the first network call waits for it if needed.
void openCurlInBackground();

}  // namespace platform
