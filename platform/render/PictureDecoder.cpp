#include "platform/render/PictureDecoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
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
    std::function<void()> onMain;  // what the work leaves for the main thread
    bool done = false;
};

// A picture's decoding (no size), or work for it at a size.
struct JobKey {
    const void* what = nullptr;
    double width = 0, height = 0;
    bool operator<(const JobKey& o) const {
        if (what != o.what) return std::less<const void*>()(what, o.what);
        if (width != o.width) return width < o.width;
        return height < o.height;
    }
};

std::mutex gMutex;
std::condition_variable gDone;
std::map<JobKey, Job> gJobs;

void grow(Rect& area, const Rect& more) {
    if (more.isEmpty()) return;
    area = area.isEmpty() ? more : area.unionWith(more);
}

// The decoded pictures' places drawn again (main thread).
void drain() {
    std::vector<Site> sites;
    std::vector<std::function<void()>> results;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        for (auto it = gJobs.begin(); it != gJobs.end();) {
            if (!it->second.done) {
                ++it;
                continue;
            }
            for (auto& s : it->second.sites) sites.push_back(std::move(s));
            if (it->second.onMain) results.push_back(std::move(it->second.onMain));
            it = gJobs.erase(it);
        }
    }
    for (auto& r : results) r();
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

namespace {
// How many OutsideFrame live (main thread).
int gOutsideFrame = 0;
}  // namespace

PictureDecoder::OutsideFrame::OutsideFrame() { ++gOutsideFrame; }
PictureDecoder::OutsideFrame::~OutsideFrame() { --gOutsideFrame; }

PictureDecoder::Target::Target(double scale, std::weak_ptr<Layer> holder)
    : savedScale_(gScale), savedHolder_(std::move(gHolder)) {
    gScale = scale;
    gHolder = std::move(holder);
}

PictureDecoder::Target::~Target() {
    gScale = savedScale_;
    gHolder = std::move(savedHolder_);
}

namespace {

// Where `rect` (user space of `cr`) lies in the points of what is being
// drawn.
Site siteFor(cairo_t* cr, Rect rect) {
    // Within the clip alone: what it leaves out was not drawn either.
    double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    const Rect clip(cx0, cy0, cx1 - cx0, cy1 - cy0);
    if (!clip.isEmpty() && rect.intersects(clip)) rect = rect.intersection(clip);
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
    return site;
}

// Notes the site under `key`, and starts `work` on the pool when nothing
// runs under it yet.
void hand(const JobKey& key, Site site, std::shared_ptr<Image> keep, PictureDecoder::Work work) {
    std::lock_guard<std::mutex> lock(gMutex);
    auto [it, added] = gJobs.try_emplace(key);
    it->second.sites.push_back(std::move(site));
    if (!added) return;
    it->second.image = keep;
    dispatchGlobal([key, keep, work = std::move(work)] {
        std::function<void()> onMain = work ? work() : std::function<void()>();
        {
            std::lock_guard<std::mutex> done(gMutex);
            if (auto j = gJobs.find(key); j != gJobs.end()) {
                j->second.done = true;
                j->second.onMain = std::move(onMain);
            }
        }
        gDone.notify_all();
        dispatchMain(drain);
    });
}

}  // namespace

bool PictureDecoder::ready(cairo_t* cr, const Image& image, const Rect& rect) {
    if (!gOffFrame || !(gScale > 0) || imageIsDecoded(image)) return true;
    auto keep = std::make_shared<Image>(image);
    hand({imageDecodeKey(image)}, siteFor(cr, rect), keep, [keep]() -> std::function<void()> {
        keep->pixels();
        return {};
    });
    return false;
}

bool PictureDecoder::handOff(cairo_t* cr, const void* key, Size size, const Rect& rect, Work work) {
    if (!gOffFrame || !(gScale > 0) || gOutsideFrame > 0) return false;
    hand({key, size.width, size.height}, siteFor(cr, rect), nullptr, std::move(work));
    return true;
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
