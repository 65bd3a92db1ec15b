#pragma once
// What a person sees of the screen, for a view that takes the keyboard by
// itself (a web page whose script focuses its field): only one seen may.

namespace platform {

class View;

// Whether a person sees some of the view now: it is in a shown window; it
// and every view around it are shown (not hidden, alpha above 0.01); some
// of it lies inside the window and inside every view around it that clips
// (a scroll view's visible bounds: a page of a pager scrolled away is not
// seen); and nothing covers it: each screen around it is the top of its
// navigation stack and presents none, no view laid over it in its window
// (a failure view over a page) hides half of it or more, and no shown
// window above its own (the keyboard's aside) takes the touches there.
bool isSeen(const View& view);

}  // namespace platform
