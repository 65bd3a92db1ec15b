/*
 * Passes each notice to the installed presenter, or to the log without one, and remembers its text
 * either way until clearShown. One mutex guards both the presenter and the list.
 */
#include "platform/kits/KitNotice.h"

#include <mutex>

#include "platform/core/Log.h"

namespace platform {

namespace {
std::mutex gNoticeMutex;
KitNotice::Presenter gNoticePresenter;
std::vector<std::string> gShown;
}  // namespace

void KitNotice::setPresenter(Presenter presenter) {
    std::lock_guard<std::mutex> lock(gNoticeMutex);
    gNoticePresenter = std::move(presenter);
}

void KitNotice::show(const std::string& text) {
    Presenter presenter;
    {
        std::lock_guard<std::mutex> lock(gNoticeMutex);
        gShown.push_back(text);
        // Copied under the lock but called after its release, so a presenter may itself call show
        // or setPresenter without deadlock.
        presenter = gNoticePresenter;
    }
    if (presenter) {
        presenter(text);
    } else {
        logInfo("notice: " + text);
    }
}

std::vector<std::string> KitNotice::shown() {
    std::lock_guard<std::mutex> lock(gNoticeMutex);
    return gShown;
}

void KitNotice::clearShown() {
    std::lock_guard<std::mutex> lock(gNoticeMutex);
    gShown.clear();
}

}  // namespace platform
