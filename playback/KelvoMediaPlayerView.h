#pragma once
// The player's view: a black view that shows the newest picture of its
// player, scaled to fit its bounds with the picture's shape kept (black
// bars on the other sides). The engine converts each picture straight to
// the size the view shows it at, and its video output thread hands it over
// when it is due; the view keeps only the newest one and asks for a redraw
// on the main thread, where it is drawn: of the picture's rectangle alone
// when the picture kept its size and place, of the whole view otherwise,
// and never through a picture kept of a page around it (none is got ready
// around it, and one kept after a page's slide is dropped at its next
// picture).

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"
#include "engine/VideoSink.h"

class KelvoMediaPlayerView : public platform::View {
public:
    // A view with an empty frame; black where no picture is.
    static std::shared_ptr<KelvoMediaPlayerView> create();

    KelvoMediaPlayerView();
    ~KelvoMediaPlayerView() override;

    // What the engine draws into (safe to use from any thread).
    std::shared_ptr<engine::VideoSink> sink() const;
    // The newest picture delivered, the one the view draws; null before
    // the first.
    std::shared_ptr<const engine::VideoFrame> currentFrame() const;
    // Pictures delivered so far (any thread).
    uint64_t frameCount() const;
    // Where the picture lands in the bounds at `scale` pixels per point;
    // empty without a picture.
    platform::Rect videoRect(double scale) const;

    void setFrame(const platform::Rect& frame) override;
    void setBounds(const platform::Rect& bounds) override;
    void drawRect(platform::GraphicsContext& ctx, const platform::Rect& rect) override;
    // A page holding the view is not got ready as a picture of itself.
    bool showsMovingPictures() const override { return true; }

private:
    class Sink;
    void updateTargetSize();
    void pictureChanged();
    std::shared_ptr<Sink> sink_;
    platform::Rect drawnPicture_;  // where the last picture was drawn on the screen
};
