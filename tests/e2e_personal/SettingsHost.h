#pragma once
// Where the personal tab will open the settings and the messages until it
// lands: a screen in the window's navigation stack with the buttons "设置"
// and "消息", which says "已登录" or "游客" each time it comes into view.

#include <memory>

namespace platform {
class Window;
}  // namespace platform

namespace personaltest {

// Makes the window with the host as its root screen and shows it.
std::shared_ptr<platform::Window> showHost();
// Stores the sample user's session (the local service's user 90001).
void logInSampleUser();

}  // namespace personaltest
