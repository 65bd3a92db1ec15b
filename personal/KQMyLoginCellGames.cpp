// The games row with its empty state and contacts, and the empty rows that
// no screen shows yet.

#include <algorithm>

#include "api/models/KQPlayerModel.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "personal/KQHubViews.h"
#include "personal/KQMyLoginCell.h"
#include "platform/core/Device.h"
#include "platform/kits/Pasteboard.h"
#include "platform/kits/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "shell/KQShellScreens.h"
#include "widgets/KQFailView.h"
#include "widgets/WidgetSupport.h"

using namespace platform;
using kqhub::filled;
using kqhub::picture;

namespace {

const Color kGamesGrey136 = Color::rgb(136, 136, 136);
const Color kGamesGrey85 = Color::rgb(85, 85, 85);
const Color kGamesHairline(1, 1, 1, 0.05);

double gamesScreenW() { return Device::screenSize().width; }

// A telephone number's digits as a "tel:" address takes them: digits, "+"
// and "-"; nothing for any other text.
std::string dialDigits(const std::string& number) {
    std::string digits;
    for (char c : number) {
        // Spaces are dropped, while any other stray character empties the whole result: "12 34-5"
        // gives "1234-5", but "12(34)" gives "". The caller takes the empty string as a sign not
        // to dial.
        if (c == ' ') continue;
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-')) return {};
        digits += c;
    }
    return digits;
}

}  // namespace

// ---- Games row --------------------------------------------------------------------------------

void KQMyLoginCell::createSecondCell(const std::shared_ptr<KQPlayerRecordIndexModel>& record) {
    // The method only adds views and removes none, so a second call on the same cell would stack
    // another row over the first. A null record is allowed and reads as zero games.
    const double W = gamesScreenW();
    const long long unfinished = record ? countOf(record->gamesCountUnEnd()) : 0;
    const long long finished = record ? countOf(record->gamesCountEnd()) : 0;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color(0, 0, 0, 0.1));
    auto strip = filled(Rect(0, 0, W, 30), Color(0, 0, 0, 0.3));
    strip->addSubview(filled(Rect(0, 0, W, 0.5), kGamesHairline));
    strip->addSubview(filled(Rect(0, 30, W, 0.5), kGamesHairline));
    strip->addSubview(picture(Rect(W - 25, 7.5, 15, 15), "icon_arrow.png"));
    strip->addSubview(
        widgets::makeLabel(Rect(15, 0, 100, 30), "我的比赛", Font::systemFont(12), kGamesGrey136, TextAlignment::Left));
    // The total is the sum of both counts, so 3 unfinished and 5 finished games read "8场". The
    // label is right-aligned and ends at W - 25, where the arrow begins.
    strip->addSubview(widgets::makeLabel(Rect(W - 75, 7.5, 50, 15), std::to_string(unfinished + finished) + "场",
                                         KQUtility::fontWithName("PingFangSC-Regular", 12), kGamesGrey136,
                                         TextAlignment::Right));
    contentView()->addSubview(strip);
    contentView()->addSubview(filled(Rect(0, 120, W, 0.5), kGamesHairline));

    // The columns show the values' own text through jsonText, while the total above adds the
    // numbers from countOf. A null record gives "0" here, and an empty text becomes "0" when its
    // label is made.
    const std::string values[2] = {record ? jsonText(record->gamesCountUnEnd()) : std::string("0"),
                                   record ? jsonText(record->gamesCountEnd()) : std::string("0")};
    const char* captions[2] = {"未结束", "已结束"};
    const Font miso = Font::namedOrSystem("Miso-Light", 30);
    for (int i = 0; i < 2; ++i) {
        const double x = i * W / 2;
        contentView()->addSubview(widgets::makeLabel(Rect(x, 50, W / 2, 30), values[i].empty() ? "0" : values[i], miso,
                                                     Color::white(), TextAlignment::Center));
        contentView()->addSubview(widgets::makeLabel(Rect(x, 80, W / 2, 25), captions[i], Font::systemFont(12),
                                                     kGamesGrey136, TextAlignment::Center));
    }
    contentView()->addSubview(filled(Rect(W / 2, 40, 0.5, 70), Color(1, 1, 1, 0.08)));
}

// Uses the strip of createSecondCell without the count and the arrow, and is laid out for 137
// points instead of 120. The cell must already be held by a shared_ptr because of shared_from_this
// below.
void KQMyLoginCell::createEmptyTwo() {
    const double W = gamesScreenW();
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color(0, 0, 0, 0.1));
    auto strip = filled(Rect(0, 0, W, 30), Color(0, 0, 0, 0.3));
    strip->addSubview(filled(Rect(0, 0, W, 0.5), kGamesHairline));
    strip->addSubview(filled(Rect(0, 30, W, 0.5), kGamesHairline));
    strip->addSubview(
        widgets::makeLabel(Rect(15, 0, 100, 30), "我的比赛", Font::systemFont(12), kGamesGrey136, TextAlignment::Left));
    contentView()->addSubview(strip);
    contentView()->addSubview(filled(Rect(0, 137, W, 0.5), kGamesHairline));

    auto message = widgets::makeLabel(
        Rect(W / 2 - 128, 45, 256, 33),
        "您还没参加过青岚运动馆的比赛,如果需要了解青岚运动馆的服务,可阅读《帮助》内容或联系", Font::systemFont(12),
        kGamesGrey136, TextAlignment::Center);
    message->setNumberOfLines(2);
    contentView()->addSubview(message);

    // The cell holds the button through its content view and the button holds this callback, so a
    // shared_ptr captured here would form a cycle and keep the cell alive. With the weak pointer,
    // a tap that arrives after the cell is gone does nothing.
    std::weak_ptr<KQMyLoginCell> weak = std::static_pointer_cast<KQMyLoginCell>(shared_from_this());
    // Titles, icons and tags are matched by index, 0 for the QQ group and 1 for the service phone,
    // so their order must change together.
    const std::string titles[2] = {KQFailView::qqGroupNumber(), KQFailView::servicePhoneNumber()};
    const char* icons[2] = {"icon_QQ.png", "icon_phone.png"};
    for (int i = 0; i < 2; ++i) {
        // Two 140-point buttons with a 20-point gap make a block 300 wide, centred on the screen.
        // At a width of 375 they start at 37.5 and 197.5.
        auto button = std::make_shared<Button>(Rect((W - 300) / 2 + 160 * i, 87, 140, 35));
        button->layer()->setCornerRadius(8);
        button->layer()->setMasksToBounds(true);
        button->layer()->setBorderWidth(0.5);
        button->layer()->setBorderColor(Color(1, 1, 1, 0.1));
        button->setBackgroundColor(Color(0, 0, 0, 0.2));
        button->setTitle(titles[i]);
        button->setTitleColor(Color::white());
        button->titleLabel()->setFont(Font::systemFont(13));
        button->setImage(Image::named(icons[i]));
        button->setImageEdgeInsets(EdgeInsets(0, -10, 0, 0));
        // contactus tells the buttons apart by these tags, so kPhoneButtonTag has to equal
        // kQQButtonTag + 1 for the second button to reach its branch.
        button->setTag(kQQButtonTag + i);
        button->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                if (auto self = weak.lock()) self->contactus(dynamic_cast<Button*>(sender));
            },
            ControlEventTouchUpInside);
        contentView()->addSubview(button);
    }
}

// ---- Contacts ---------------------------------------------------------------------------------

void KQMyLoginCell::contactus(Button* button) {
    // The tag selects the dialog, and the cell passes itself as the delegate, so the user's choice
    // comes back in the two clicked-button methods below. A null button, as a failed cast in the
    // tap callback gives, is ignored.
    if (!button) return;
    auto self = std::static_pointer_cast<KQMyLoginCell>(shared_from_this());
    if (button->tag() == kQQButtonTag) {
        AlertView::make("", "QQ群号码已复制", std::static_pointer_cast<AlertViewDelegate>(self), "", {"打开QQ", "取消"})
            ->show();
    } else if (button->tag() == kPhoneButtonTag) {
        auto sheet = std::make_shared<ActionSheet>("拨打电话咨询", std::static_pointer_cast<ActionSheetDelegate>(self),
                                                   "取消", "",
                                                   std::vector<std::string>{KQFailView::servicePhoneNumber()});
        sheet->showInView(superview() ? superview() : self);
    }
}

void KQMyLoginCell::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex) {
    // Index 0 stands for "打开QQ", the first title passed in contactus. Any other index leaves the
    // pasteboard untouched and opens nothing.
    if (buttonIndex != 0) return;
    // The number goes to the pasteboard before the switch to the other app, so it is ready to
    // paste there.
    Pasteboard::general().setString(KQFailView::qqGroupNumber());
    URLOpener::shared().openURL("mqq://");
}

void KQMyLoginCell::actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) {
    // The sheet is asked for the index of its first other button instead of assuming a number,
    // because the cancel button has an index too. The phone number is the only title in that
    // group.
    if (!sheet || buttonIndex != sheet->firstOtherButtonIndex()) return;
    const std::string digits = dialDigits(KQFailView::servicePhoneNumber());
    // Only a telephone number becomes a "tel:" address.
    if (!digits.empty()) URLOpener::shared().openURL("tel://" + digits);
}

// ---- Empty rows no screen shows ---------------------------------------------------------------

void KQMyLoginCell::createEmptycell(const IndexPath& indexPath) {
    switch (indexPath.section) {
        case 0: createEmptyOne(); break;
        case 1: createEmptyTwo(); break;
        case 2: createEmptyThree(); break;
        default: createEmptyFour(); break;
    }
}

void KQMyLoginCell::createEmptyOne() { emptyState(0.1, "我的战绩", 100, 0.3, "我的-我的战绩空值.png", "暂无战绩"); }

void KQMyLoginCell::createEmptyThree() {
    // The base row without a count and without an arrow.
    createTheBaseView({"我的球队", ""});
    contentView()->addSubview(widgets::makeLabel(Rect(130, 0, 108, 50), "期待您的第一支球队", Font::systemFont(12),
                                                 kGamesGrey85, TextAlignment::Left));
}

void KQMyLoginCell::createEmptyFour() {
    createTheBaseView({"我的视频", ""});
    contentView()->addSubview(
        widgets::makeLabel(Rect(130, 0, 108, 50), "暂无视频", Font::systemFont(12), kGamesGrey85, TextAlignment::Left));
}

// The fills are ten times fainter than in createEmptyOne, 0.01 and 0.03 against 0.1 and 0.3, and
// the longer title gets 150 points instead of 100.
void KQMyLoginCell::createTeamEmptyOne() {
    emptyState(0.01, "球队战绩 (共0场)", 150, 0.03, "icon-noscore.png", "暂无战绩");
}

// The empty title makes emptyState leave out the strip, so the zero width and zero alpha are not
// used.
void KQMyLoginCell::createTeamEmptyTwo() { emptyState(0.01, "", 0, 0, "icon-nogame.png", "暂无比赛"); }

// Colours only the content view and leaves the cell's own background as it was, unlike
// createEmptyTwo, which clears it.
void KQMyLoginCell::emptyState(double contentAlpha, const std::string& stripTitle, double titleWidth, double stripAlpha,
                               const std::string& image, const std::string& text) {
    const double W = gamesScreenW();
    setSelectionStyle(TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color(0, 0, 0, contentAlpha));
    if (!stripTitle.empty()) {
        auto strip = filled(Rect(0, 0, W, 30), Color(0, 0, 0, stripAlpha));
        strip->addSubview(widgets::makeLabel(Rect(15, 0, titleWidth, 30), stripTitle, Font::systemFont(12),
                                             kGamesGrey136, TextAlignment::Left));
        contentView()->addSubview(strip);
    }
    contentView()->addSubview(picture(Rect(W / 2 - 10.5, 50, 21, 29), image));
    // The 48 points hold four full-width characters at 12 points, as in "暂无战绩". A longer text
    // needs a wider frame, and an x of W / 2 less half the new width to stay centred.
    contentView()->addSubview(widgets::makeLabel(Rect(W / 2 - 24, 83.5, 48, 16.5), text, Font::systemFont(12),
                                                 kGamesGrey136, TextAlignment::Center));
}

void KQMyLoginCell::createTeamEmptyThree(const std::vector<std::shared_ptr<KQPlayerModel>>& players) {
    const double W = gamesScreenW();
    const double tile = W / 3;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color(0, 0, 0, 0.01));
    auto strip = filled(Rect(0, 0, W, 30), Color(0, 0, 0, 0.03));
    strip->addSubview(
        widgets::makeLabel(Rect(15, 0, 150, 30), "球队球员", Font::systemFont(12), kGamesGrey136, TextAlignment::Left));
    contentView()->addSubview(strip);
    const size_t count = players.size();
    // One line for each player and one more for the invite tile: a single player gives lines at
    // W/3 and 2W/3, and an empty list gives one at W/3.
    for (size_t k = 1; k <= count + 1; ++k)
        contentView()->addSubview(filled(Rect(tile * k, 30, 0.5, 125), Color(0, 0, 0, 0.1)));

    // The first player only; the invite tile stands beside it (in the first
    // column when there is no player).
    size_t column = 0;
    // A null first entry is treated as no player, so column stays 0 and the invite tile takes the
    // first third.
    if (count > 0 && players[0]) {
        const KQPlayerModel& first = *players[0];
        auto photo = std::make_shared<ImageView>(Rect((tile - 40) / 2, 50, 40, 40));
        photo->layer()->setCornerRadius(20);
        photo->setClipsToBounds(true);
        const std::string& logo = first.logoUrl();
        if (logo.empty()) photo->setImage(Image::named("默认头像.png"));
        else KQUtility::setImageForImageView(photo, logo, "默认头像.png", "默认头像.png");
        contentView()->addSubview(photo);
        contentView()->addSubview(widgets::makeLabel(Rect(0, 100, tile, 20), first.playerName(), Font::systemFont(14),
                                                     kGamesGrey85, TextAlignment::Center));
        const std::string& number = first.playerNumber();  // none yet for a team's new member
        contentView()->addSubview(widgets::makeLabel(Rect(0, 122, tile, 15), number.empty() ? "" : number + "号",
                                                     Font::systemFont(10), kGamesGrey136, TextAlignment::Center));
        column = 1;
    }
    // The subviews use the button's own coordinates, which start at y 30 in the cell. The caption
    // at 70 therefore sits at 100, level with the player's name.
    auto invite = std::make_shared<Button>(Rect(tile * column, 30, tile, 125));
    invite->addSubview(picture(Rect((tile - 40) / 2, 45, 40, 8), "icon_more.png"));
    invite->addSubview(widgets::makeLabel(Rect(0, 70, tile, 20), "邀请球员", Font::systemFont(14), kGamesGrey85,
                                          TextAlignment::Center));
    std::weak_ptr<KQMyLoginCell> weak = std::static_pointer_cast<KQMyLoginCell>(shared_from_this());
    invite->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->morePlayers();
        },
        ControlEventTouchUpInside);
    contentView()->addSubview(invite);
}

void KQMyLoginCell::morePlayers() {
    // Does nothing unless the cell stands in a screen with a navigation controller, since the list
    // is pushed on that stack.
    auto* screen = viewController();
    if (!screen || !screen->navigationController()) return;
    auto& maker = KQShellScreens::playersList();
    // The players come from playersArray_, not from the vector given to createTeamEmptyThree.
    // While the slot is empty, the missing-content page is pushed instead.
    auto list = maker ? maker(0, playersArray_, KQTeamProfileModel(), false) : KQShellScreens::missingScreen();
    screen->navigationController()->pushViewController(list, true);
}

// Builds a new object and leaves the input as it was: the keys are kept, a null becomes "0" and
// other values become text through jsonText. Input that is not an object gives an empty object.
Json KQMyLoginCell::filterDic(const Json& dictionary) {
    Json out = Json::object();
    if (!dictionary.is_object()) return out;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        out[it.key()] = it->is_null() ? std::string("0") : jsonText(*it);
    return out;
}

// The test is on the text, not on a number: "0" stays "0", "45" becomes "45%", and "0.0" becomes
// "0.0%".
std::string KQMyLoginCell::dealWith(const std::string& text) { return text == "0" ? text : text + "%"; }
