#pragma once
// The slide of a screen's horizontally paged content (the pages under its
// tab menu, JHeaderMenu) to the page a tab chose.

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Device.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace widgets {

// Slides `pages` (a screen's width a page) to page `index` in 0.1 s, then
// runs `landed`, unless `owner` has gone by then.
inline void slideToPage(const std::shared_ptr<platform::ScrollView>& pages, long long index,
                        std::weak_ptr<const void> owner, std::function<void()> landed) {
    platform::View::animate(
        0.1,
        [pages, index] { pages->setContentOffset(platform::Point(index * platform::Device::screenSize().width, 0)); },
        [owner = std::move(owner), landed = std::move(landed)](bool) {
            if (auto alive = owner.lock()) landed();
        });
}

}  // namespace widgets
