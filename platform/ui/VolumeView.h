#pragma once
// The system volume view: a slider (its class name "MPVolumeSlider", as
// the phone's) that shows and sets the device's output volume
// (SystemVolume) and follows changes made elsewhere.

#include <memory>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Slider.h"

namespace platform {

class VolumeSlider : public Slider {
public:
    using Slider::Slider;
    std::string typeName() const override { return "MPVolumeSlider"; }
    void setValue(double v, bool animated = false);
};

class VolumeView : public View {
public:
    explicit VolumeView(const Rect& frame);
    std::string typeName() const override { return "MPVolumeView"; }
    const std::shared_ptr<VolumeSlider>& slider() const { return slider_; }

private:
    std::shared_ptr<VolumeSlider> slider_;
    ObserverToken changed_;
};

}  // namespace platform
