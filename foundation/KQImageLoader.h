#pragma once
// Loads pictures from addresses into image views and buttons: the
// placeholder shows at once, the picture when it arrives; a completion on
// the main thread gets the picture or the error. A new load into the same
// view (or the same button state) cancels the one still running, whose
// completion then never runs. Loaded pictures are kept in memory by address.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/URLLoader.h"

namespace platform {
class Button;
class Image;
class ImageView;
}  // namespace platform

class KQImageLoader {
public:
    using Completion = std::function<void(std::shared_ptr<platform::Image> image,
                                          const std::optional<platform::URLError>& error)>;

    static KQImageLoader& shared();

    void setImage(const std::shared_ptr<platform::ImageView>& view, const std::string& url,
                  std::shared_ptr<platform::Image> placeholder, Completion completion);
    void setBackgroundImage(const std::shared_ptr<platform::Button>& button, unsigned state, const std::string& url,
                            std::shared_ptr<platform::Image> placeholder, Completion completion);

    // Forgets the pictures kept in memory.
    void clearMemory();
    // Loads running now (tests).
    size_t runningCount() const { return running_.size(); }

private:
    struct Running {
        unsigned long long generation = 0;
        std::shared_ptr<platform::URLTask> task;
    };
    using Apply = std::function<void(const std::shared_ptr<platform::Image>&)>;
    void load(const void* target, unsigned slot, const std::string& url, Apply apply, Completion completion);

    std::map<std::pair<const void*, unsigned>, Running> running_;
    std::map<std::string, std::shared_ptr<platform::Image>> cache_;
    unsigned long long generation_ = 0;
};
