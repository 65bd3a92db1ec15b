#pragma once
// VNAnimation: class operations that animate views in or out: a fade, a flip
// between two views, a slide that swaps two views, a pop-up scale and a page
// curl, chosen by a kind (VNAnimationType), or a random one of them. Every
// animation that runs reports its end through the completion, exactly once;
// a kind that names no animation runs nothing and calls no completion.

#include <functional>
#include <memory>

namespace platform {
class View;
}

enum VNAnimationType : int {
    VNAnimationTypeRandom = 1,
    VNAnimationTypeFade = 2,
    VNAnimationTypeFlipFromLeft = 3,
    VNAnimationTypeFlipFromRight = 4,
    VNAnimationTypeCurlUp = 5,
    VNAnimationTypeCurlDown = 6,
    VNAnimationTypeSlideToRight = 7,
    VNAnimationTypeSlideToLeft = 8,
    VNAnimationTypePopup = 9,
};

class VNAnimation {
public:
    using ViewPtr = std::shared_ptr<platform::View>;
    using Completion = std::function<void(bool finished)>;

    static void animation(int kind, const ViewPtr& target, double duration, Completion completion);
    static void animation(int kind, const ViewPtr& outTarget, const ViewPtr& inTarget, double duration,
                          Completion completion);
    static void animation(int kind, const ViewPtr& target, double duration, bool isOpen, Completion completion);
    // The dispatcher. Kinds 5 and 6 curl the incoming view, so every kind,
    // drawn at random or not, animates and reports its end; a kind outside
    // 1 to 9 animates nothing and calls no completion.
    static void doAnimation(int kind, const ViewPtr& outTarget, const ViewPtr& inTarget, double duration, bool isOpen,
                            Completion completion);

    // Curl up (5) or down (6) of one view; any other kind: nothing, and no
    // completion.
    static void curlupDownAnimation(int kind, const ViewPtr& target, double duration, Completion completion);
    static void doFadeInOutAnimation(const ViewPtr& view, double duration, bool isOpen, Completion completion);
    static void doFlipAnimation(int kind, const ViewPtr& outView, const ViewPtr& inView, double duration,
                                Completion completion);
    static void doSlideAnimation(int kind, const ViewPtr& outView, const ViewPtr& inView, double duration,
                                 Completion completion);
    static void doPopupAnimation(const ViewPtr& view, double duration, bool isOpen, Completion completion);
};
