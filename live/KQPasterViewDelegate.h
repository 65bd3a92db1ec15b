#pragma once
// What the owner of an event overlay hears from it. An owner implements all
// three; the overlay sends them only while its delegate is set.

class KQPasterViewDelegate {
public:
    virtual ~KQPasterViewDelegate() = default;
    // The live badge's statistics button was touched.
    virtual void getTeamsPlayers() {}
    // The overlay took itself off (each time removePaster runs).
    virtual void removePasterView() {}
    // The overlay asks to go back to the half-screen player.
    virtual void backHalfScreen() {}
};
