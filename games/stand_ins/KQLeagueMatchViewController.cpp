/*
 * Shows a fixed, centred notice on a clear, screen-sized page and counts the reload calls it
 * receives.
 */
#include "games/stand_ins/KQLeagueMatchViewController.h"

#include "platform/core/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

using namespace platform;

std::shared_ptr<KQLeagueMatchViewController> KQLeagueMatchViewController::init() {
    return std::make_shared<KQLeagueMatchViewController>();
}

void KQLeagueMatchViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const auto size = Device::screenSize();
    view()->setFrame(Rect(0, 0, size.width, size.height));
    view()->setBackgroundColor(Color::clear());
    // The label starts 109 points down and spans the full width, so centring its text centres it
    // on the screen.
    auto label = std::make_shared<Label>(Rect(0, 109, size.width, 44));
    label->setText("联赛");
    label->setTextColor(Color::white(0.6));
    label->setTextAlignment(TextAlignment::Center);
    view()->addSubview(label);
}

// Touches no view, so it may be called before the page has loaded.
void KQLeagueMatchViewController::reloadAllData() { ++reloads; }
