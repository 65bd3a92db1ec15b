#include "platform/render/PictureDecoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScreenChanges.h"

namespace platform {

namespace {

bool gOffFrame = false;
// What is being drawn (main thread only): the scale of the screen's or of a
// picture's drawing (0: neither) and the picture's holder.
double gScale = 0;
std::weak_ptr<Layer> gHolder;

// Where a picture was asked for: on the screen (no holder) or in a
// holder's picture, in points.
struct Site {
    std::weak_ptr<Layer> holder;
    bool onScreen = true;
    Rect area;
};

struct Job {
    std::shared_ptr<Image> image;  // keeps the pixels' maker alive
    std::vector<Site> sites;
    bool done = false;
};

std::mutex gMutex;
std::condition_variable gDone;
std::map<const void*, Job> gJobs;

void grow(Rect& area, const Rect& more) {
    if (more.isEmpty()) return;
    area = area.isEmpty() ? more : area.unionWith(more);
}

// The decoded pictures' places drawn again (main thread).
void drain() {
    std::vector<Site> sites;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        for (auto it = gJobs.begin(); it != gJobs.end();) {
            if (!it->second.done) {
                ++it;
                continue;
            }
            for (auto& s : it->second.sites) sites.push_back(std::move(s));
            it = gJobs.erase(it);
        }
    }
    Rect screen;
    for (const Site& s : sites) {
        if (s.onScreen) {
            grow(screen, s.area);
            continue;
        }
        auto holder = s.holder.lock();
        auto held = holder ? layerPicture(*holder) : nullptr;
        if (!held) continue;
        // Drawn into the picture, moving or at rest, and put on the screen
        // from there.
        LayerPicture& picture = *held;
        grow(picture.dirty, s.area);
        if (picture.onScreen) grow(screen, s.area.offsetBy(picture.screenOrigin.x, picture.screenOrigin.y));
    }
    if (!screen.isEmpty()) noteAreaChange(screen);
}

}  // namespace

void PictureDecoder::setOffFrame(bool on) { gOffFrame = on; }

PictureDecoder::Target::Target(double scale, std::weak_ptr<Layer> holder)
    : savedScale_(gScale), savedHolder_(std::move(gHolder)) {
    gScale = scale;
    gHolder = std::move(holder);
}

PictureDecoder::Target::~Target() {
    gScale = savedScale_;
    gHolder = std::move(savedHolder_);
}

bool PictureDecoder::ready(cairo_t* cr, const Image& image, const Rect& rect) {
    if (!gOffFrame || !(gScale > 0) || imageIsDecoded(image)) return true;
    // Where it is asked for, in the points of what is being drawn.
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const Point q : {Point(rect.minX(), rect.minY()), Point(rect.maxX(), rect.minY()),
                          Point(rect.minX(), rect.maxY()), Point(rect.maxX(), rect.maxY())}) {
        double x = q.x, y = q.y;
        cairo_user_to_device(cr, &x, &y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    Site site;
    site.onScreen = gHolder.expired();
    site.holder = gHolder;
    site.area = Rect(std::floor(x0) / gScale - 1, std::floor(y0) / gScale - 1,
                     (std::ceil(x1) - std::floor(x0)) / gScale + 2, (std::ceil(y1) - std::floor(y0)) / gScale + 2);
    const void* key = imageDecodeKey(image);
    std::lock_guard<std::mutex> lock(gMutex);
    auto [it, added] = gJobs.try_emplace(key);
    it->second.sites.push_back(std::move(site));
    if (added) {
        auto keep = std::make_shared<Image>(image);
        it->second.image = keep;
        dispatchGlobal([key, keep] {
            keep->pixels();
            {
                std::lock_guard<std::mutex> done(gMutex);
                if (auto j = gJobs.find(key); j != gJobs.end()) j->second.done = true;
            }
            gDone.notify_all();
            dispatchMain(drain);
        });
    }
    return false;
}

bool PictureDecoder::finishPending(double seconds) {
    bool all = false;
    {
        std::unique_lock<std::mutex> lock(gMutex);
        all = gDone.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)), [] {
            return std::all_of(gJobs.begin(), gJobs.end(), [](const auto& j) { return j.second.done; });
        });
    }
    drain();
    return all;
}

size_t PictureDecoder::pending() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gJobs.size();
}

}  // namespace platform
