#pragma once
// KQleftItemImageview: the 69 x 30 item for a screen's top left: a
// background picture with a basketball icon on its left and a small arrow on
// its right.

#include <memory>

#include "platform/ui/ImageView.h"

class KQleftItemImageview : public platform::ImageView {
public:
    static std::shared_ptr<KQleftItemImageview> initTheLeftView();
    void createUI() {}

    std::shared_ptr<platform::ImageView> leftImageView;
    std::shared_ptr<platform::ImageView> rightImageView;
    std::shared_ptr<platform::ImageView> bgImageView;
};
