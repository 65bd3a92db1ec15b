#pragma once
// The picture download-and-cache facility: loads a picture address into an
// image, an image view, or a button's (background) picture for a control
// state. A placeholder shows at once; the completion comes on the main
// thread with the picture or an error; a new load into the same view or
// button state cancels the one still running (whose completion then never
// comes). Pictures are kept in memory (by size, least recently used first
// out) and on disk under Paths::cachesDir()/images.

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/net/URLLoader.h"
#include "platform/ui/Image.h"

namespace platform {

class ImageView;
class Button;

class ImageLoadTask {
public:
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }
    const std::string& url() const { return url_; }

private:
    friend class ImageLoader;
    std::string url_;
    bool cancelled_ = false;
    bool finished_ = false;
    std::shared_ptr<URLTask> network_;
};

class ImageLoader {
public:
    using Completion = std::function<void(ImagePtr image, std::optional<URLError> error, const std::string& url)>;

    static ImageLoader& shared();

    // Loads a picture: from memory at once (the completion runs before this
    // returns), else from disk or the network.
    std::shared_ptr<ImageLoadTask> loadImage(const std::string& url, Completion completion);

    void setImage(const std::shared_ptr<ImageView>& view, const std::string& url, ImagePtr placeholder = nullptr,
                  Completion completion = {});
    void setImage(const std::shared_ptr<Button>& button, const std::string& url, unsigned state,
                  ImagePtr placeholder = nullptr, Completion completion = {});
    void setBackgroundImage(const std::shared_ptr<Button>& button, const std::string& url, unsigned state,
                            ImagePtr placeholder = nullptr, Completion completion = {});
    // Stops what is loading into the view (or button state).
    void cancel(const ImageView* view);
    void cancel(const Button* button, unsigned state, bool background);

    // Shown in a view when its load fails (none: the placeholder stays).
    ImagePtr errorImage;
    // Memory limit in bytes of pixels.
    size_t memoryLimit = 64u << 20;

    // A picture already kept (memory, then disk), without the network.
    ImagePtr cachedImage(const std::string& url);
    std::string diskCachePath(const std::string& url) const;
    void clearMemory();
    void clearDisk();
    // Waits until the pictures being stored in the disk cache are written
    // (the program's end calls it).
    static void waitUntilStored();
    size_t memoryCount() const { return memory_.size(); }
    // Loads started and not yet finished or cancelled.
    size_t runningCount() const { return running_; }

private:
    ImageLoader() = default;
    using Key = std::pair<const void*, int>;
    void bind(Key key, std::shared_ptr<ImageLoadTask> task);
    // Loads `url` for the slot `key`; `apply` puts the picture (or the error
    // picture) into the slot's view while it is still there.
    void loadBound(Key key, const std::string& url, std::function<void(const ImagePtr&)> apply, Completion completion);
    void remember(const std::string& url, const ImagePtr& image);
    ImagePtr fromMemory(const std::string& url);
    void finish(const std::shared_ptr<ImageLoadTask>& task, ImagePtr image, std::optional<URLError> error,
                const Completion& completion);

    struct Entry {
        std::string url;
        ImagePtr image;
        size_t bytes;
    };
    std::list<Entry> lru_;
    std::unordered_map<std::string, std::list<Entry>::iterator> memory_;
    size_t memoryBytes_ = 0;
    std::map<Key, std::weak_ptr<ImageLoadTask>> bound_;
    size_t running_ = 0;
};

}  // namespace platform
