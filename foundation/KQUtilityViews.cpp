// Tips, alerts, view helpers and the score panels.

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"

using platform::Color;
using platform::Font;
using platform::Rect;

namespace {

platform::Size screenSize() {
    auto s = platform::Device::screenSize();
    return {s.width, s.height};
}

}  // namespace

// Shows the tip as a label centred in the view. The unnamed flag has no effect, and nothing here
// takes the label away again, so it stays until a later call with the same tag or the caller
// removes it.
void KQUtility::showTipInfo(const std::shared_ptr<platform::View>& view, const std::string& tipInfo, bool,
                            int labelTag) {
    if (!view) return;
    Font font = Font::systemFont(18);
    platform::Size size = platform::TextMeasure::singleLineSize(tipInfo, font);
    Rect frame = view->frame();
    // The position is worked out from the size of the view's frame: with a frame 320 wide and a
    // text 100 wide, x is (320 - 100) / 2 = 110.
    Rect rect((frame.width() - size.width) / 2, (frame.height() - size.height) / 2, size.width, size.height);
    // Removing the earlier tip first keeps repeated calls from piling up labels. Whatever view
    // carries labelTag is removed, so the tag must not be shared with another view below this one.
    if (auto old = view->viewWithTag(labelTag)) old->removeFromSuperview();
    auto label = std::make_shared<platform::Label>(rect);
    label->setTag(labelTag);
    label->setTextColor(Color::white());
    label->setBackgroundColor(Color::black());
    label->setFont(font);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setText(tipInfo);
    view->addSubview(label);
}

// The view, the flag and the tag have no effect here: the alert is shown on its own, even when the
// view is null.
void KQUtility::showAlertInfo(const std::shared_ptr<platform::View>&, const std::string& tipInfo, bool, int) {
    platform::AlertView::make("提示", tipInfo, {}, "确定")->show();
}

// Climbs from the superview of the controller's view until a view's next responder is a view
// controller. Starting one level up keeps the search from stopping at the view of the controller
// itself. The result is null when the view is in no hierarchy or no controller is found above it.
std::shared_ptr<platform::ViewController> KQUtility::getSuperViewControllerFrom(
    const std::shared_ptr<platform::ViewController>& controller) {
    if (!controller) return nullptr;
    for (auto view = controller->view()->superview(); view; view = view->superview()) {
        if (auto* vc = dynamic_cast<platform::ViewController*>(view->nextResponder())) {
            // The responder is a raw pointer; locking its weak reference gives the caller shared
            // ownership, or null if no shared_ptr owns the controller.
            return vc->weak_from_this().lock();
        }
    }
    return nullptr;
}

// Installs the mask as well as returning it. The mask takes its size from the bounds at the time
// of the call, so call this after layout and again when the view changes size.
std::shared_ptr<platform::ShapeLayer> KQUtility::constructRoundingCornerLayer(
    const std::shared_ptr<platform::View>& view, platform::Size cornerRadii) {
    if (!view) return nullptr;
    auto mask = platform::ShapeLayer::make();
    // The bounds are needed rather than the frame, because a mask is placed in the coordinates of
    // the layer it masks.
    Rect bounds = view->bounds();
    mask->setFrame(bounds);
    mask->setPath(platform::BezierPath::withRoundedRect(bounds, platform::RectCornerAllCorners, cornerRadii));
    view->layer()->setMask(mask);
    return mask;
}

// Slides the view in from the right: it is first placed one screen width to the right, then
// animated to x = 0. The view must already be in a hierarchy for the slide to be seen, as it is
// not added here.
void KQUtility::addAnimationForPresent(const std::shared_ptr<platform::View>& view) {
    if (!view) return;
    platform::Size screen = screenSize();
    view->setFrame(Rect(screen.width, 0, screen.width, screen.height));
    platform::View::animate(0.7, [view, screen] { view->setFrame(Rect(0, 0, screen.width, screen.height)); });
}

// Reverses addAnimationForPresent, moving the view out to the right, and ends by detaching it from
// its superview.
void KQUtility::removeAnimationForPresent(const std::shared_ptr<platform::View>& view) {
    if (!view) return;
    platform::Size screen = screenSize();
    view->setFrame(Rect(0, 0, screen.width, screen.height));
    // The removal waits for the completion callback, since removing the view earlier would take it
    // off the screen before the slide. Both closures hold the view by shared_ptr, which keeps it
    // alive until then.
    platform::View::animate(
        1.0, [view, screen] { view->setFrame(Rect(screen.width, 0, screen.width, screen.height)); },
        [view](bool) { view->removeFromSuperview(); });
}

void KQUtility::addTopBgImageView(const std::shared_ptr<platform::View>& view) {
    if (!view) return;
    double width = screenSize().width;
    // The height follows the width in a fixed ratio: a screen 320 wide gives an image 108 high.
    auto image = std::make_shared<platform::ImageView>(Rect(0, 0, width, width * 0.3375));
    image->setImage(platform::Image::named("bg.png"));
    view->addSubview(image);
}

void KQUtility::setPlaceholder(platform::TextField& field, const std::string& placeholder, const Font& font,
                               Color color, double baselineOffset, const std::optional<Font>& restFont) {
    field.setPlaceholder(placeholder);
    field.placeholderColor = color;
    platform::AttributedString hint(placeholder);
    hint.addFont(0, hint.length(), font);
    // The first two characters keep the main font and the rest get restFont: with five characters
    // the range starts at 2 and has length 3. A hint of two characters or fewer has no rest, so
    // the check avoids an empty or negative range.
    if (restFont && hint.length() > 2) hint.addFont(2, hint.length() - 2, *restFont);
    hint.addColor(0, hint.length(), color);
    if (baselineOffset != 0) hint.addBaselineOffset(0, hint.length(), baselineOffset);
    field.attributedPlaceholder = hint;
}

void KQUtility::setupLiveScorePanel(bool, const std::shared_ptr<platform::View>&, int, int,
                                    const std::shared_ptr<Model>&) {}

std::shared_ptr<platform::SegmentedControl> KQUtility::constructSegmentControl(
    const void* target, std::function<void(platform::Control* sender, unsigned event)> action,
    const std::vector<std::string>& segmentItemsArray, const Rect& frame) {
    auto control = std::make_shared<platform::SegmentedControl>(segmentItemsArray);
    control->setFrame(frame);
    control->setTintColor(Color(217.0 / 255, 0, 0, 1));
    // Index 0 exists only when there are items. The selection is made before the action is
    // attached below, so this first choice cannot call it.
    if (control->numberOfSegments() > 0) control->setSelectedSegmentIndex(0);
    control->setBackgroundColor(Color::white());
    control->titleFont = Font::systemFont(14);
    control->titleColor = Color::white(0.4);
    control->selectedTitleColor = Color::white();
    control->addTarget(target, std::move(action), platform::ControlEventValueChanged);
    return control;
}

// Places the logos, scores and names from the view's current bounds, so the view needs its final
// size first. New subviews are added on every call and none are removed, so a second call on the
// same view would lay a second set over the first.
void KQUtility::setupFinishedPanel(const std::shared_ptr<platform::View>& view, const std::shared_ptr<Model>& record,
                                   const std::string& teamAScore, const std::string& teamBScore) {
    if (!view || !record) return;
    double width = view->bounds().width();
    double height = view->bounds().height();
    constexpr double kLogo = 45;
    // Centres the 45-point logo together with the 20 points below it, a gap of 4 and a name row of
    // 16. A height of 105 gives a top of 20; at 65 or less the top stays at 0 instead of going
    // negative.
    double logoTop = std::max(0.0, (height - kLogo - 20) / 2);

    // The logos, drawn from a game record that holds only the two teams.
    auto game = std::make_shared<KQCompetitionModel>();
    auto home = std::make_shared<KQTeamProfileModel>();
    home->setLogoId(record->homeTeamLogoId());
    home->setLogoUrl(record->homeTeamLogoUrl());
    auto guest = std::make_shared<KQTeamProfileModel>();
    guest->setLogoId(record->guestTeamLogoId());
    guest->setLogoUrl(record->guestTeamLogoUrl());
    game->setHomeTeam(home);
    game->setGuestTeam(guest);
    auto homeLogo = std::make_shared<platform::ImageView>(Rect(15, logoTop, kLogo, kLogo));
    // The 60 is the 45-point logo plus a margin of 15, mirroring the home logo on the left.
    auto guestLogo = std::make_shared<platform::ImageView>(Rect(width - 60, logoTop, kLogo, kLogo));
    setTeamIconImage(homeLogo, game->homeTeam()->logoUrl(), false, true, false);
    setTeamIconImage(guestLogo, game->guestTeam()->logoUrl(), false, false, false);
    view->addSubview(homeLogo);
    view->addSubview(guestLogo);

    // The scores around a colon.
    Font scoreFont = Font::systemFont(26);
    double centre = width / 2;
    auto scoreLabel = [&](const std::string& text, Rect frame, platform::TextAlignment alignment) {
        auto label = std::make_shared<platform::Label>(frame);
        label->setFont(scoreFont);
        label->setTextColor(Color::white());
        label->setTextAlignment(alignment);
        label->setText(text);
        view->addSubview(label);
    };
    // With a centre of 150 the three boxes span 60 to 140, 140 to 160 and 160 to 240. Aligning the
    // left score to the right and the right score to the left keeps both next to the colon,
    // whatever their number of digits.
    scoreLabel(teamAScore, Rect(centre - 90, logoTop, 80, kLogo), platform::TextAlignment::Right);
    scoreLabel(":", Rect(centre - 10, logoTop, 20, kLogo), platform::TextAlignment::Center);
    scoreLabel(teamBScore, Rect(centre + 10, logoTop, 80, kLogo), platform::TextAlignment::Left);

    // The team names, cut to their first four characters, and "vs".
    Font nameFont = fontWithName("Helvetica-Bold", 12);
    // Here x is the left edge of the logo. The label starts 15 points before it and is 75 wide, so
    // both share one centre: for x = 15 the label spans 0 to 75, the logo 15 to 60, and both
    // centre on 37.5.
    auto nameLabel = [&](const std::string& name, double x) {
        auto label = std::make_shared<platform::Label>(Rect(x - 15, logoTop + kLogo + 4, kLogo + 30, 16));
        label->setFont(nameFont);
        label->setTextColor(Color::white());
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setText(platform::utf8Prefix(name, 4));
        view->addSubview(label);
    };
    nameLabel(record->homeTeamName(), 15);
    nameLabel(record->guestTeamName(), width - 60);
    auto vs = std::make_shared<platform::Label>(Rect(centre - 20, logoTop + kLogo + 4, 40, 16));
    vs->setFont(Font::systemFont(12));
    vs->setTextColor(Color::white());
    vs->setTextAlignment(platform::TextAlignment::Center);
    vs->setText("vs");
    // The tag allows this label to be found again through viewWithTag.
    vs->setTag(11234);
    view->addSubview(vs);
}
