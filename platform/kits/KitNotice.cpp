#include "platform/kits/KitNotice.h"

#include <mutex>

#include "platform/core/Log.h"

namespace platform {

namespace {
std::mutex gMutex;
KitNotice::Presenter gPresenter;
std::vector<std::string> gShown;
}  // namespace

void KitNotice::setPresenter(Presenter presenter) {
    std::lock_guard<std::mutex> lock(gMutex);
    gPresenter = std::move(presenter);
}

void KitNotice::show(const std::string& text) {
    Presenter presenter;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gShown.push_back(text);
        presenter = gPresenter;
    }
    if (presenter) {
        presenter(text);
    } else {
        logInfo("notice: " + text);
    }
}

std::vector<std::string> KitNotice::shown() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gShown;
}

void KitNotice::clearShown() {
    std::lock_guard<std::mutex> lock(gMutex);
    gShown.clear();
}

}  // namespace platform
