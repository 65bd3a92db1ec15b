/*
 * Ties a slider to the device volume both ways: a drag or setValue writes the level, and a change
 * notification moves the slider without writing back.
 */
#include "platform/ui/VolumeView.h"

#include <any>

#include "platform/core/SystemVolume.h"

namespace platform {

void VolumeSlider::setValue(double v, bool animated) {
    Slider::setValue(v, animated);
    // Sends value() rather than v, so the device gets what the slider holds.
    SystemVolume::setLevel(value());
}

VolumeView::VolumeView(const Rect& frame) : View(frame) {
    slider_ = std::make_shared<VolumeSlider>(Rect(0, 0, frame.width(), frame.height()));
    // The qualified call bypasses VolumeSlider::setValue, which would set the device's level
    // again.
    slider_->Slider::setValue(SystemVolume::level());
    // The finger moves the slider: the device follows.
    slider_->addTarget(
        this,
        [](Control* sender, unsigned) {
            if (auto* s = dynamic_cast<Slider*>(sender)) SystemVolume::setLevel(s->value());
        },
        ControlEventValueChanged);
    addSubview(slider_);
    std::weak_ptr<VolumeSlider> weak = slider_;
    changed_ = ObserverToken(NotificationCenter::defaultCenter().addObserver(
        SystemVolume::kChangedNotification, nullptr, [weak](const Notification& n) {
            auto slider = weak.lock();
            // Null unless the object holds exactly a double; such a notification is ignored.
            const auto* level = std::any_cast<double>(&n.object);
            if (slider && level && slider->value() != *level) slider->Slider::setValue(*level);
        }));
}

}  // namespace platform
