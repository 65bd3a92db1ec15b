#pragma once
// The panels both video players lay over their full-screen picture: the top
// and bottom bars (a light blur under a black shade, or the plain bar colour
// on older systems), the lock panel at the left edge with its lock button,
// and the volume panel at the right edge, whose upright slider is the system
// volume view's and whose picture shows sound or none.
//
// Each player puts its own buttons on the bars and adds the panels to its
// view in its own order; these panels keep the lock's state and the volume
// (a finger on the slider, or a vertical pan over the picture).
//
// The two players differ in one look: the live player's panels are framed
// (the bar colour under the shade, clipped to the panel, the volume panel
// rounded); the replay player's are the shade alone, with the bar colour
// under its bottom bar only.

#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class ImageView;
class Slider;
class View;
class VolumeView;
}  // namespace platform

class KQPlayerControlPanels {
public:
    using ViewPtr = std::shared_ptr<platform::View>;
    enum class Look { Framed, Plain };

    // `lockToggled` hears the lock button: locked or free.
    KQPlayerControlPanels(Look look, std::function<void(bool locked)> lockToggled);
    KQPlayerControlPanels(const KQPlayerControlPanels&) = delete;
    KQPlayerControlPanels& operator=(const KQPlayerControlPanels&) = delete;
    ~KQPlayerControlPanels();

    // The screen's long side, which the bars' shades span.
    static double longSide();
    // A view at `frame` with the controls' shade, `shadeWidth` by
    // `shadeHeight`, at its top left: a light blur under black at 0.55 on
    // system 8 and later, the plain bar colour before. The bars, the panels
    // and the players' quality lists stand on it.
    static ViewPtr shadedView(const platform::Rect& frame, double shadeWidth, double shadeHeight);

    // The bars at `frame`, made at the first call (a later `frame` is not used).
    const ViewPtr& topBar(const platform::Rect& frame);
    const ViewPtr& bottomBar(const platform::Rect& frame);
    // The lock panel with its button, at the left edge of a picture `height`
    // high, made at the first call.
    const ViewPtr& lockPanel(double height);
    // The volume panel at the right edge of a picture `width` by `height`,
    // made empty at the first call; fillVolumePanel puts the slider and the
    // picture in it.
    const ViewPtr& volumePanel(double width, double height);
    void fillVolumePanel();

    // The panels as made (none before).
    const ViewPtr& topBar() const { return topBar_; }
    const ViewPtr& bottomBar() const { return bottomBar_; }
    const ViewPtr& lockPanel() const { return lockPanel_; }
    const ViewPtr& volumePanel() const { return volumePanel_; }

    // ---- The lock
    // As a tap on the lock button: locked becomes free and free locked, and
    // `lockToggled` is heard.
    void toggleLock();
    // The lock button released (nothing is heard).
    void unlock();
    bool isLocked() const;

    // ---- The volume
    // The volume picture: sound or none, from the slider.
    void showVolumeLevel();
    // The volume moved by a vertical pan's speed (points a second), as a
    // finger on the slider moves it.
    void verticalMoved(double velocityY);
    // A pan over the picture began with `velocity`: it is vertical when it
    // moves more up or down than across. A vertical pan's moves then move
    // the volume.
    void beginPan(platform::Point velocity);
    void movePan(platform::Point velocity);
    bool panIsVertical() const { return verticalPan_; }

    std::shared_ptr<const platform::Button> lockButton() const { return lockButton_; }
    std::shared_ptr<const platform::Slider> volumeSlider() const { return volumeSlider_; }
    std::shared_ptr<const platform::ImageView> volumeLogo() const { return volumeLogo_; }

private:
    Look look_;
    std::function<void(bool)> lockToggled_;
    // What the controls' targets hold of the panels: gone with them.
    std::shared_ptr<KQPlayerControlPanels*> self_;
    ViewPtr topBar_, bottomBar_, lockPanel_, volumePanel_;
    std::shared_ptr<platform::Button> lockButton_;
    std::shared_ptr<platform::VolumeView> volumeView_;
    std::shared_ptr<platform::Slider> volumeSlider_;
    std::shared_ptr<platform::ImageView> volumeLogo_;
    bool verticalPan_ = false;

    ViewPtr bar(const platform::Rect& frame, double shadeWidth, double shadeHeight, bool barColour);
};
