#pragma once
// What a screen shows in a navigation bar: a title or title view and the
// items on the left and right.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace platform {

class View;

class BarButtonItem {
public:
    BarButtonItem() = default;
    static std::shared_ptr<BarButtonItem> withImage(ImagePtr image, std::function<void()> action);

    std::string title;
    ImagePtr image;
    std::shared_ptr<View> customView;
    std::function<void()> action;
    bool enabled = true;
    int tag = 0;
};

class NavigationItem {
public:
    std::string title;
    std::shared_ptr<View> titleView;
    std::shared_ptr<BarButtonItem> leftBarButtonItem;
    std::shared_ptr<BarButtonItem> rightBarButtonItem;
    std::shared_ptr<BarButtonItem> backBarButtonItem;
    bool hidesBackButton = false;
};

}  // namespace platform
