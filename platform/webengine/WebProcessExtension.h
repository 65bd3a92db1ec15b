#pragma once
// What the web engine's module and the extension it puts into each web
// process (WebProcessExtension.cpp) agree on.

namespace platform {

// What each web process tells the engine's context as it starts and as a
// page comes to it or leaves it: its id (a 32-bit integer) and the pages it
// holds (the engine's page ids, an array of 64-bit integers).
constexpr const char* kPagesMessage = "kq-pages";
// What the extension tells a page's view of a link a person followed to a
// port the web never connects to, which the engine refuses without asking
// (the link's address, a text).
constexpr const char* kRefusedPortMessage = "kq-refused-port";
// The world the extension's own script runs in.
constexpr const char* kLinkWorld = "kq-links";
// The extension's folder, beside the module (the engine loads every module
// in it into each web process).
constexpr const char* kWebProcessExtensionFolder = "webprocess";

}  // namespace platform
