/*
 * Finds pictures by address in memory, then on disk, then over the network, and keeps what it
 * finds for the next request. loadImage moves a load between the pool, where files are read and
 * bytes decoded, and the main thread, where the caches change and finish closes the load. The
 * setters for views and buttons add bind and loadBound on top, which give each slot one current
 * load. The caches, bound_ and running_ have no lock, so calls that touch them belong on the main
 * thread.
 */
#include "platform/render/ImageLoader.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace platform {

namespace {

// Gives 40 hex digits whatever the length of the address, so the result serves as a file name
// without slashes or other characters from the address.
std::string sha1Hex(const std::string& s) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(s.data(), s.size(), md, &len, EVP_sha1(), nullptr);
    std::string out;
    // Two digits and the terminating null that snprintf writes.
    char buf[3];
    for (unsigned i = 0; i < len; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", md[i]);
        out += buf;
    }
    return out;
}

// Pictures are stored in the disk cache one at a time on a queue of their
// own, so the program's end can wait for the one being written (a kill
// still leaves its temporary, which the next start removes).
SerialQueue& cacheWriter() {
    static SerialQueue* queue = new SerialQueue("picture-cache");  // lives until the process ends
    return *queue;
}

bool loadable(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

URLError error(long code, const std::string& message) {
    URLError e;
    e.code = code;
    e.message = message;
    return e;
}

constexpr long kCannotDecodeContentData = -1016;

// Pictures from the network are never shown larger than the screen: larger
// ones are scaled down to it (either way round) as they are decoded, before
// they are kept.
PixelBox screenBox() {
    // The longer side is used for both, so a picture still fits after the screen turns: 400x800
    // points at scale 2 give a box of 1600x1600 pixels. Adding 0.5 rounds to the nearest pixel.
    Size2 points = Device::screenSize();
    int side = static_cast<int>(std::max(points.width, points.height) * Device::screenScale() + 0.5);
    return {side, side};
}

ImagePtr decodeForScreen(const std::string& bytes) { return Image::withDataFitting(bytes, screenBox(), 1); }
constexpr int kImageSlot = 0;
// Set above the state bits so that both pictures of a button can load side by side: state 1 gives
// slot 1 for the image and 65537 for the background. States must stay below 65536 to keep the two
// apart.
constexpr int kBackgroundSlot = 1 << 16;

}  // namespace

// Marks the task and stops its request if one has started. The completion is not called here; the
// later steps of loadImage see the mark and hand the task to finish, which keeps it silent.
void ImageLoadTask::cancel() {
    if (cancelled_ || finished_) return;
    cancelled_ = true;
    if (network_) network_->cancel();
}

// Never deleted, so the work queued by loadImage can capture `this` without keeping the loader
// alive.
ImageLoader& ImageLoader::shared() {
    static ImageLoader* loader = new ImageLoader();
    return *loader;
}

std::string ImageLoader::diskCachePath(const std::string& url) const {
    return joinPath(joinPath(Paths::cachesDir(), "images"), sha1Hex(url));
}

ImagePtr ImageLoader::fromMemory(const std::string& url) {
    auto it = memory_.find(url);
    if (it == memory_.end()) return nullptr;
    // splice moves the entry to the front without invalidating iterators, so the one stored in
    // memory_ stays right.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->image;
}

// Puts the picture at the front of lru_ and drops entries from the back until the limit is met.
// lru_, memory_ and memoryBytes_ must change together, as the map points into the list and the sum
// follows its entries.
void ImageLoader::remember(const std::string& url, const ImagePtr& image) {
    if (!image) return;
    // An older picture under the same address goes first, or its bytes would be counted twice.
    if (auto it = memory_.find(url); it != memory_.end()) {
        memoryBytes_ -= it->second->bytes;
        lru_.erase(it->second);
        memory_.erase(it);
    }
    // Four bytes per pixel: 1000x500 counts as 2,000,000 bytes.
    size_t bytes = static_cast<size_t>(image->pixelWidth()) * image->pixelHeight() * 4;
    lru_.push_front({url, image, bytes});
    memory_[url] = lru_.begin();
    memoryBytes_ += bytes;
    // The newest entry stays even when it alone exceeds the limit.
    while (memoryBytes_ > memoryLimit && lru_.size() > 1) {
        auto& last = lru_.back();
        memoryBytes_ -= last.bytes;
        // Must come before pop_back, since `last` refers to the entry being removed.
        memory_.erase(last.url);
        lru_.pop_back();
    }
}

// Reads and decodes on the calling thread when memory has no copy, so the caller waits for the
// file.
ImagePtr ImageLoader::cachedImage(const std::string& url) {
    if (auto img = fromMemory(url)) return img;
    auto bytes = readFile(diskCachePath(url));
    if (!bytes) return nullptr;
    auto img = decodeForScreen(*bytes);
    if (img) {
        img->setName(url);
        remember(url, img);
    }
    return img;
}

void ImageLoader::clearMemory() {
    lru_.clear();
    memory_.clear();
    memoryBytes_ = 0;
}

void ImageLoader::clearDisk() {
    std::error_code ec;
    // With the error code given, a failed removal is ignored instead of thrown. The next stored
    // picture makes the directory again.
    std::filesystem::remove_all(joinPath(Paths::cachesDir(), "images"), ec);
}

// Closes a load: a second call for the same task does nothing, so running_ drops once per load.
// The task is marked finished before the completion runs, and a cancelled one ends without it.
void ImageLoader::finish(const std::shared_ptr<ImageLoadTask>& task, ImagePtr image, std::optional<URLError> err,
                         const Completion& completion) {
    if (task->finished_) return;
    bool cancelled = task->cancelled_;
    task->finished_ = true;
    if (running_ > 0) --running_;
    if (cancelled) return;
    if (completion) completion(std::move(image), std::move(err), task->url_);
}

std::shared_ptr<ImageLoadTask> ImageLoader::loadImage(const std::string& url, Completion completion) {
    auto task = std::make_shared<ImageLoadTask>();
    task->url_ = url;
    // Counted before the memory lookup, because finish counts down on that path too.
    ++running_;
    if (auto img = fromMemory(url)) {
        finish(task, img, std::nullopt, completion);
        return task;
    }
    if (!loadable(url)) {
        // Posted rather than called, so this error arrives after the caller has its task.
        dispatchMain([this, task, completion] {
            finish(task, nullptr, error(kURLErrorBadURL, "not a picture address"), completion);
        });
        return task;
    }
    std::string path = diskCachePath(url);
    // Disk first, off the main thread; then the network.
    dispatchGlobal([this, task, completion, url, path] {
        ImagePtr img;
        if (!task->cancelled_) {
            if (auto bytes = readFile(path)) img = decodeForScreen(*bytes);
        }
        dispatchMain([this, task, completion, url, img] {
            // Looked at again here, since the task may have been cancelled while the file was read
            // and decoded.
            if (task->cancelled_) {
                finish(task, nullptr, error(kURLErrorCancelled, "cancelled"), completion);
                return;
            }
            if (img) {
                img->setName(url);
                remember(url, img);
                finish(task, img, std::nullopt, completion);
                return;
            }
            auto loader = URLLoader::shared();
            if (!loader) {
                finish(task, nullptr, error(kURLErrorUnknown, "no loader"), completion);
                return;
            }
            URLRequest request;
            request.url = url;
            request.timeout = 30;
            task->network_ = loader->start(request, [this, task, completion, url](const URLResponse& r) {
                if (task->cancelled_ || (r.error && r.error->code == kURLErrorCancelled)) {
                    finish(task, nullptr, error(kURLErrorCancelled, "cancelled"), completion);
                    return;
                }
                if (!r.ok()) {
                    URLError e = r.error ? *r.error : error(kURLErrorUnknown, "status " + std::to_string(r.status));
                    finish(task, nullptr, e, completion);
                    return;
                }
                // Copied because the pool work outlives this callback, which only has a reference
                // to the response.
                std::string body = r.body;
                std::string file = diskCachePath(url);
                dispatchGlobal([this, task, completion, url, body, file] {
                    ImagePtr img = decodeForScreen(body);
                    if (img) {
                        // The bytes are stored as downloaded, not as scaled for the screen, and
                        // only once they have decoded, so error pages do not end up in the cache.
                        cacheWriter().async([file, body = std::move(body)] {
                            makeDirectories(std::filesystem::path(file).parent_path().string());
                            if (!writeFileAtomic(file, body)) logWarning("picture cache cannot be written");
                        });
                    }
                    dispatchMain([this, task, completion, url, img] {
                        if (!img) {
                            finish(task, nullptr, error(kCannotDecodeContentData, "not a picture"), completion);
                            return;
                        }
                        img->setName(url);
                        // A picture whose load was cancelled during decoding is still kept for
                        // later requests; finish then only withholds the completion.
                        remember(url, img);
                        finish(task, img, std::nullopt, completion);
                    });
                });
            });
        });
    });
    return task;
}

void ImageLoader::waitUntilStored() { cacheWriter().waitIdle(); }

// Makes `task` the current load of the slot and cancels the one before it; a null task just clears
// the slot. The map holds weak pointers, so it does not keep tasks alive.
void ImageLoader::bind(Key key, std::shared_ptr<ImageLoadTask> task) {
    auto it = bound_.find(key);
    if (it != bound_.end()) {
        if (auto old = it->second.lock()) old->cancel();
    }
    // A picture found in memory has finished before loadBound gets here, so there is nothing left
    // to cancel and no entry is made.
    if (task && !task->isFinished()) bound_[key] = task;
    else bound_.erase(key);
}

void ImageLoader::cancel(const ImageView* view) { bind({view, kImageSlot}, nullptr); }

void ImageLoader::cancel(const Button* button, unsigned state, bool background) {
    bind({button, static_cast<int>(state) | (background ? kBackgroundSlot : kImageSlot)}, nullptr);
}

void ImageLoader::setImage(const std::shared_ptr<ImageView>& view, const std::string& url, ImagePtr placeholder,
                           Completion completion) {
    if (!view) return;
    Key key{view.get(), kImageSlot};
    // The old load is cancelled before the placeholder goes in, so its picture cannot replace the
    // placeholder later.
    bind(key, nullptr);
    view->setImage(placeholder);
    // Held weakly so a slow download does not keep a discarded view alive.
    std::weak_ptr<ImageView> weak = view;
    loadBound(
        key, url,
        [weak](const ImagePtr& img) {
            if (auto v = weak.lock()) v->setImage(img);
        },
        std::move(completion));
}

void ImageLoader::setImage(const std::shared_ptr<Button>& button, const std::string& url, unsigned state,
                           ImagePtr placeholder, Completion completion) {
    if (!button) return;
    Key key{button.get(), static_cast<int>(state) | kImageSlot};
    bind(key, nullptr);
    button->setImage(placeholder, state);
    std::weak_ptr<Button> weak = button;
    loadBound(
        key, url,
        [weak, state](const ImagePtr& img) {
            if (auto b = weak.lock()) b->setImage(img, state);
        },
        std::move(completion));
}

void ImageLoader::setBackgroundImage(const std::shared_ptr<Button>& button, const std::string& url, unsigned state,
                                     ImagePtr placeholder, Completion completion) {
    if (!button) return;
    // The background bit keeps this load from cancelling the one for the button's image in the
    // same state.
    Key key{button.get(), static_cast<int>(state) | kBackgroundSlot};
    bind(key, nullptr);
    button->setBackgroundImage(placeholder, state);
    std::weak_ptr<Button> weak = button;
    loadBound(
        key, url,
        [weak, state](const ImagePtr& img) {
            if (auto b = weak.lock()) b->setBackgroundImage(img, state);
        },
        std::move(completion));
}

// Starts the load and ties it to the slot. A cancelled load never reaches the callback, so a
// replaced one can neither change the view nor erase its successor's entry.
void ImageLoader::loadBound(Key key, const std::string& url, std::function<void(const ImagePtr&)> apply,
                            Completion completion) {
    auto task = loadImage(url, [this, key, apply = std::move(apply), completion = std::move(completion)](
                                   ImagePtr img, std::optional<URLError> err, const std::string& u) {
        bound_.erase(key);
        // errorImage is read when the load fails, not when it starts. The completion still gets a
        // null picture and the error.
        if (img) apply(img);
        else if (errorImage) apply(errorImage);
        if (completion) completion(img, err, u);
    });
    bind(key, task);
}

}  // namespace platform
