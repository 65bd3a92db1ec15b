/*
 * Loads pictures for views and buttons, with at most one running load per target and slot. Both
 * public setters show the placeholder and pass load() a function that puts the picture in place.
 * load() drops the older load, then answers from memory or starts a request. The maps have no
 * lock, so calls and answers must share one thread.
 */
#include "foundation/KQImageLoader.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr size_t kMemoryLimit = 256;  // pictures kept by address
constexpr double kTimeout = 20;

// Tests only the start of the address and is case-sensitive; the empty address fails too.
bool loadableAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("file://", 0) == 0;
}

}  // namespace

KQImageLoader& KQImageLoader::shared() {
    static KQImageLoader loader;
    return loader;
}

// Running loads go on and store their pictures again when they arrive.
void KQImageLoader::clearMemory() { cache_.clear(); }

void KQImageLoader::setImage(const std::shared_ptr<platform::ImageView>& view, const std::string& url,
                             std::shared_ptr<platform::Image> placeholder, Completion completion) {
    if (!view) return;
    view->setImage(std::move(placeholder));
    // Held weakly so a load does not keep the view alive; if the view is gone, the picture is
    // still stored and the completion still runs.
    std::weak_ptr<platform::ImageView> weak = view;
    load(view.get(), 0, url,
         [weak](const std::shared_ptr<platform::Image>& image) {
             if (auto v = weak.lock()) v->setImage(image);
         },
         std::move(completion));
}

void KQImageLoader::setBackgroundImage(const std::shared_ptr<platform::Button>& button, unsigned state,
                                       const std::string& url, std::shared_ptr<platform::Image> placeholder,
                                       Completion completion) {
    if (!button) return;
    button->setBackgroundImage(std::move(placeholder), state);
    std::weak_ptr<platform::Button> weak = button;
    // state + 1 gives each button state its own slot, so loads for different states do not cancel
    // each other, and slot 0 stays with setImage.
    load(button.get(), state + 1, url,
         [weak, state](const std::shared_ptr<platform::Image>& image) {
             if (auto b = weak.lock()) b->setBackgroundImage(image, state);
         },
         std::move(completion));
}

void KQImageLoader::load(const void* target, unsigned slot, const std::string& url, Apply apply,
                         Completion completion) {
    // The pointer serves only as an identity and is never dereferenced.
    auto key = std::make_pair(target, slot);
    if (auto it = running_.find(key); it != running_.end()) {
        auto task = it->second.task;
        // Erased before cancel(), so a handler running during the cancel would find no entry and
        // stop.
        running_.erase(it);
        if (task) task->cancel();  // superseded: its completion does not run
    }
    if (auto hit = cache_.find(url); hit != cache_.end()) {
        // On a hit, the picture and the completion are delivered before load() returns.
        apply(hit->second);
        if (completion) completion(hit->second, std::nullopt);
        return;
    }
    unsigned long long generation = ++generation_;
    if (!loadableAddress(url)) {
        platform::URLError error;
        error.code = platform::kURLErrorBadURL;
        error.message = "not a picture address";
        // An entry without a task lets a newer load supersede this pending error as well.
        running_[key] = Running{generation, nullptr};
        platform::RunLoop::main().post([this, key, generation, completion, error] {
            auto it = running_.find(key);
            if (it == running_.end() || it->second.generation != generation) return;
            running_.erase(it);
            if (completion) completion(nullptr, error);
        });
        return;
    }
    platform::URLRequest request;
    request.url = url;
    request.timeout = kTimeout;
    // Entered before start(), so that an answer arriving during that call finds its entry.
    running_[key] = Running{generation, nullptr};
    auto task = platform::URLLoader::shared()->start(
        request, [this, key, generation, url, apply, completion](const platform::URLResponse& response) {
            auto it = running_.find(key);
            // If load 1 is replaced by load 2 for the same key, a late answer to load 1 sees
            // generation 2 and stops.
            if (it == running_.end() || it->second.generation != generation) return;  // superseded
            // Removed before the completion runs, so the completion can start a new load into the
            // same target.
            running_.erase(it);
            std::shared_ptr<platform::Image> image;
            std::optional<platform::URLError> error = response.error;
            if (response.ok()) {
                image = platform::Image::withData(response.body);
                if (!image) {
                    platform::URLError bad;
                    bad.code = platform::kURLErrorUnknown;
                    bad.message = "the answer is not a picture";
                    error = bad;
                }
            } else if (!error) {
                platform::URLError status;
                status.message = "status " + std::to_string(response.status);
                error = status;
            }
            if (image) {
                // The whole store is emptied at the limit, which bounds it without tracking use.
                // Failures are not stored, so the same address is requested again next time.
                if (cache_.size() >= kMemoryLimit) cache_.clear();
                image->setName(url);
                cache_[url] = image;
                apply(image);
            }
            // On failure the image is null and the placeholder stays, since `apply` was not
            // called.
            if (completion) completion(image, error);
        });
    // The answer may already have come, or its completion may have started another load here; the
    // task is kept only if the entry is still this one.
    if (auto it = running_.find(key); it != running_.end() && it->second.generation == generation) {
        it->second.task = task;
    }
}
