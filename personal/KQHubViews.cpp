/*
 * Makes the coloured rectangles and picture views that row builders put together; each call
 * returns a new view without a parent, so the caller must add it to show it.
 */
#include "personal/KQHubViews.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace kqhub {

std::shared_ptr<platform::View> filled(const platform::Rect& frame, platform::Color color) {
    auto view = std::make_shared<platform::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

std::shared_ptr<platform::ImageView> picture(const platform::Rect& frame, const std::string& name) {
    auto view = std::make_shared<platform::ImageView>(frame);
    view->setImage(platform::Image::named(name));
    return view;
}

}  // namespace kqhub
