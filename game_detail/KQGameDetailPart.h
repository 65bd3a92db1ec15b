#pragma once
// What the game page tells each of its parts, once for all of them: how the
// page appears and disappears, and what the live event poller brought. Each
// part shows what that means for the views it holds (the tabs start and stop
// the discussion's refresh, the live area hands the events to its player);
// what the page decides of it (pausing the live video as it goes, its
// timers) the page does in its own appearance steps.

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

class KQGameEventDescripsModel;

class KQGameDetailPart {
public:
    using Events = std::vector<std::shared_ptr<KQGameEventDescripsModel>>;
    using Appearance = platform::ViewController::AppearanceState;

    virtual ~KQGameDetailPart() = default;
    // The page reached `state` (told once the page has done its own part of it).
    virtual void pageAppearance(Appearance state) {}
    // The poller's events: all shown so far, the new ones, and those still due.
    virtual void liveEventsArrived(const Events& all, const Events& fresh, const Events& future) {}
    // The poller's answer of the game's state, with all events shown so far.
    virtual void liveStateArrived(const Events& all) {}
};
