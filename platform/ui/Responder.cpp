/*
 * Tracks the one focused responder in a pointer shared by the whole program, and passes touches up
 * the chain until an override keeps them or the chain ends. A focus change asks permission before
 * it moves the pointer, so a refusal leaves the focus where it was.
 */
#include "platform/ui/Responder.h"

namespace platform {

namespace {
Responder* gFirst = nullptr;
}

// The pointer owns nothing, so a focused responder clears it as it dies; no hook runs.
Responder::~Responder() {
    if (gFirst == this) gFirst = nullptr;
}

Responder* Responder::currentFirstResponder() { return gFirst; }

bool Responder::isFirstResponder() const { return gFirst == this; }

bool Responder::becomeFirstResponder() {
    if (gFirst == this) return true;
    if (!canBecomeFirstResponder()) return false;
    Responder* old = gFirst;
    if (old && !old->canResignFirstResponder()) return false;
    // The new responder is in place before the old one hears it lost the
    // focus, so moving between text inputs keeps the keyboard up.
    gFirst = this;
    if (old) old->didResignFirstResponder();
    didBecomeFirstResponder();
    return true;
}

bool Responder::resignFirstResponder() {
    // Giving up a focus not held counts as success, without calling the hook.
    if (gFirst != this) return true;
    if (!canResignFirstResponder()) return false;
    gFirst = nullptr;
    didResignFirstResponder();
    return true;
}

void Responder::touchesBegan(const TouchSet& t, const Event* e) {
    if (auto* n = nextResponder()) n->touchesBegan(t, e);
}
void Responder::touchesMoved(const TouchSet& t, const Event* e) {
    if (auto* n = nextResponder()) n->touchesMoved(t, e);
}
void Responder::touchesEnded(const TouchSet& t, const Event* e) {
    if (auto* n = nextResponder()) n->touchesEnded(t, e);
}
void Responder::touchesCancelled(const TouchSet& t, const Event* e) {
    if (auto* n = nextResponder()) n->touchesCancelled(t, e);
}

}  // namespace platform
