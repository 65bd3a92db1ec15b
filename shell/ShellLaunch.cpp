/*
 * Installs a launch handler that publishes the new delegate in both places before its start-up
 * runs, so start-up code can already find it.
 */
#include "shell/ShellLaunch.h"

#include "platform/host/Launch.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"

namespace shell {

void registerLaunch() {
    platform::Launch::setHandler([](const platform::Json& launchOptions) {
        auto app = std::make_shared<AppDelegate>();
        AppDelegate::setShared(app);
        platform::Application::shared().setDelegate(app);
        return app->didFinishLaunchingWithOptions(launchOptions);
    });
}

}  // namespace shell
