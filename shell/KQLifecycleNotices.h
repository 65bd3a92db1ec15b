#pragma once
// The notices the shell posts as the application changes state, for the
// screens that follow it (the players pause, the live pages reconnect), and
// the upload of the visit records that the move to the background starts.
//
//   resigning active     "VN_APP_RESIGNACTIVE"
//   in the background    "insertBackground"; the usage analytics stop; the
//                        visit records go up within a background task
//   back to the front    "outBackground", then "VN_GoHome_MSG"
//   active               "VN_APP_BECOMEACTIVE"; the icon's badge is cleared

#include <functional>

namespace KQLifecycleNotices {
void willResignActive(const void* sender);
// `inBackground` runs on the next pass of the main run loop, inside a
// background task that ends after it.
void didEnterBackground(const void* sender, std::function<void()> inBackground);
void willEnterForeground(const void* sender);
void didBecomeActive(const void* sender);
// Sends the stored visit records over Wi-Fi; nothing without records.
void uploadVisitRecords();
}  // namespace KQLifecycleNotices
