// The teams tab's no-team page: the invitation to find or create a team,
// the count of games without a home team and the service's contacts.

#include "teams/KQHomeTeamsViewController.h"

#include <algorithm>
#include <cmath>

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQPlayerTeamsAndRecordModel.h"
#include "api/models/KQResultModel.h"
#include "api/models/KQTeamRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/Pasteboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Text.h"
#include "rows/games/KQCompetitionScheduleTableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"
#include "teams/KQNoHomeTeamCompetitionCountLabel.h"
#include "teams/KQTeamCompetitionsViewController.h"
#include "teams/KQTeamCompsDetailViewController.h"
#include "teams/KQTeamRecordCell.h"
#include "teams/KQTeamVideosCell.h"
#include "teams/KQTeamsLook.h"
#include "widgets/KQFailView.h"
#include "widgets/ToastInfo.h"

using namespace platform;
using kqteams::grey;

namespace {
// A telephone number as text: digits, with "+" and "-" allowed.
bool isPhoneText(const std::string& number) {
    // An empty text is refused here, since the loop below would let it through. A space fails too,
    // so the caller strips spaces first: "12 34" is refused, "1234" and "12-34" pass.
    if (number.empty()) return false;
    for (char c : number)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-')) return false;
    return true;
}
}  // namespace

// Expects the title bar to stand already and gamesCount_ to be set, as both callers arrange. The
// page fills the height between the 64-point title bar and the 50 points kept free at the bottom,
// with the invitation in the upper 55 percent and the contacts below it.
void KQHomeTeamsViewController::createNoTeamView() {
    const double w = screenW();
    const double h = screenH() - 64 - 50;
    if (titleBgView_) {
        titleBgView_->setBackgroundColor(Color(0, 0, 0, 0.2));
        auto shadow = std::make_shared<ImageView>(Rect(0, 64, w, 3));
        shadow->setImage(Image::named("bg_主导航阴影"));
        titleBgView_->addSubview(shadow);
    }
    noTeamBgView_ = std::make_shared<View>(Rect(0, 64, w, h));
    // Goes under the title bar, so that the bar and the shadow hanging from its lower edge are
    // drawn over the page.
    if (titleBgView_) view()->insertSubviewBelow(noTeamBgView_, titleBgView_.get());
    else view()->addSubview(noTeamBgView_);

    const Font light14 = KQUtility::fontWithName("PingFangSC-Light", 14);
    const Font light12 = KQUtility::fontWithName("PingFangSC-Light", 12);
    auto upper = std::make_shared<View>(Rect(0, 0, w, 0.55 * h));
    noTeamBgView_->addSubview(upper);
    // Centres a block of 170 points: the image of 100, a gap of 15, a label of 25, a gap of 5 and
    // the line of 25. The offsets 115 and 145 below follow from this sum.
    const double imageY = (0.55 * h - 170) / 2;
    noTeamImage = std::make_shared<ImageView>(Rect((w - 100) / 2, imageY, 100, 100));
    noTeamImage->setImage(Image::named("bg_无数据_深色底.png"));
    upper->addSubview(noTeamImage);
    auto none = std::make_shared<Label>(Rect(0, imageY + 115, w, 25));
    none->setText("暂无球队");
    none->setFont(light14);
    none->setTextColor(grey(187));
    none->setTextAlignment(TextAlignment::Center);
    upper->addSubview(none);
    const std::string line = "您可以 创建自己的球队 或 发现其他球队";
    AttributedString styled(line);
    // The ranges are a start and a length counted in characters of the line: the create text
    // covers 4 to 10, the find text 14 to 19. Rewording the line means recounting both.
    styled.addColor(4, 7, grey(187));
    styled.addColor(14, 6, Color(29 / 255.0, 143 / 255.0, 242 / 255.0, 1));
    const double lineY = imageY + 145;
    auto links = std::make_shared<Label>(Rect(0, lineY, w, 25));
    links->setFont(light14);
    links->setTextColor(grey(187));
    links->setTextAlignment(TextAlignment::Center);
    links->setAttributedText(styled);
    upper->addSubview(links);
    // Touch areas over the two link texts, placed by their measured widths.
    auto widthOf = [&](const std::string& t) { return KQUtility::textRectToCalculateWidthWith(t, light14, 25).width; };
    // The label centres its text, so the text runs from (w - lineWidth) / 2 to (w + lineWidth) /
    // 2. The create area starts after the measured lead-in, and the find area is measured back
    // from the right end. With w = 375, a line of 250 and a find text of 84, the find area starts
    // at 312.5 - 84 = 228.5.
    const double lineWidth = widthOf(line);
    const double start = (w - lineWidth) / 2 + widthOf("您可以 ");
    const double createWidth = widthOf("创建自己的球队");
    const double findWidth = widthOf("发现其他球队");
    const double findStart = (w + lineWidth) / 2 - findWidth;
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    // Each touch area is 30 high over a line of 25, so it reaches 2.5 points beyond the text above
    // and below.
    auto create = std::make_shared<Button>(Rect(start, lineY - 2.5, createWidth, 30));
    create->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto tab = weak.lock()) tab->navigateToTeamCreate();
        },
        ControlEventTouchUpInside);
    upper->addSubview(create);
    auto find = std::make_shared<Button>(Rect(findStart, lineY - 2.5, findWidth, 30));
    find->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto tab = weak.lock()) tab->navigateToFindTeam();
        },
        ControlEventTouchUpInside);
    upper->addSubview(find);

    auto lower = std::make_shared<View>(Rect(0, 0.55 * h, w, 0.5 * h));
    lower->setBackgroundColor(Color::clear());
    noTeamBgView_->addSubview(lower);
    const std::string orText = " 您也可以 ";
    const double orWidth = KQUtility::textRectToCalculateWidthWith(orText, light12, 25).width;
    auto orLabel = std::make_shared<Label>(Rect((w - orWidth) / 2, 0, orWidth, 25));
    orLabel->setText(orText);
    orLabel->setFont(light12);
    orLabel->setTextColor(grey(136));
    orLabel->setTextAlignment(TextAlignment::Center);
    lower->addSubview(orLabel);
    // The two rules run from a margin of 40 to the edges of the centred text, halfway down its 25
    // points. With w = 375 and a text of 65, the text spans 155 to 220 and each rule is 115 long.
    auto left = std::make_shared<View>(Rect(40, 12, (w - orWidth) / 2 - 40, 1));
    left->setBackgroundColor(grey(85));
    lower->addSubview(left);
    auto right = std::make_shared<View>(Rect((w + orWidth) / 2, 12, w - 40 - (w + orWidth) / 2, 1));
    right->setBackgroundColor(grey(85));
    lower->addSubview(right);
    auto contact = std::make_shared<Label>(Rect(40, 25, w - 80, 25));
    contact->setText("联系我们开始一场比赛");
    contact->setFont(light12);
    contact->setTextColor(grey(136));
    contact->setTextAlignment(TextAlignment::Center);
    lower->addSubview(contact);
    for (int i = 0; i < 2; ++i) {
        // Two buttons of 140 with a gap of 10 make the 290 that is centred here. Their tags, 100
        // and 101, are what contactus uses to tell them apart.
        auto button = std::make_shared<Button>(Rect((w - 290) / 2 + i * 150, 70, 140, 35));
        button->setTitle(i == 0 ? KQFailView::qqGroupNumber() : KQFailView::servicePhoneNumber());
        button->setImage(Image::named(i == 0 ? "icon_QQ.png" : "icon_phone.png"));
        button->setTag(100 + i);
        button->setBackgroundColor(Color(0, 0, 0, 0.2));
        button->layer()->setCornerRadius(8);
        button->layer()->setBorderWidth(0.5);
        button->layer()->setBorderColor(grey(151));
        button->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Regular", 13));
        button->setTitleColor(grey(221));
        button->setImageEdgeInsets(EdgeInsets(0, -10, 0, 10));
        button->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                if (auto tab = weak.lock(); tab && sender) tab->contactus(sender->tag());
            },
            ControlEventTouchUpInside);
        lower->addSubview(button);
    }
    // Kept as a member because reloadNoTeamView looks for it: while this label exists, a new count
    // is written into it and the page isn't rebuilt.
    competitionCountLabel_ = KQNoHomeTeamCompetitionCountLabel::initWithFrame(Rect(0, 125, w, 30));
    competitionCountLabel_->setText(gamesCount_);
    lower->addSubview(competitionCountLabel_);
    auto used = std::make_shared<Label>(Rect(0, 155, w, 20));
    used->setText("使用过青岚运动馆服务");
    used->setFont(light12);
    used->setTextColor(grey(85));
    used->setTextAlignment(TextAlignment::Center);
    lower->addSubview(used);
}

void KQHomeTeamsViewController::navigateToFindTeam() {
    if (auto app = AppDelegate::shared()) app->swithToSpecifiedPage(2, 0);
}

// Tag 100 copies the group number before the alert says so; tag 101 offers the call in a sheet.
// The tab is the delegate of both, so the choice arrives in the two methods below. Other tags do
// nothing.
void KQHomeTeamsViewController::contactus(int tag) {
    if (tag == 100) {
        Pasteboard::general().setString(KQFailView::qqGroupNumber());
        auto alert = AlertView::make("", "QQ群号码已复制", std::static_pointer_cast<AlertViewDelegate>(self()), "",
                                     {"打开QQ", "取消"});
        alert->show();
    } else if (tag == 101) {
        auto sheet = std::make_shared<ActionSheet>("拨打电话咨询",
                                                   std::static_pointer_cast<ActionSheetDelegate>(self()), "取消", "",
                                                   std::vector<std::string>{KQFailView::servicePhoneNumber()});
        sheet->showInView(view());
    }
}

void KQHomeTeamsViewController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) {
    // Matched by title and not by index, so the buttons may change places, but the text has to
    // stay equal to the one given in contactus.
    if (alert && alert->buttonTitleAtIndex(buttonIndex) == "打开QQ") Application::shared().openURL("mqq://");
}

void KQHomeTeamsViewController::actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) {
    // The number is the sheet's one other button; cancelling brings a different index and ends
    // here.
    if (!sheet || buttonIndex != sheet->firstOtherButtonIndex()) return;
    std::string digits;
    for (char c : KQFailView::servicePhoneNumber())
        if (c != ' ') digits += c;
    // Only a telephone number becomes a "tel:" address.
    if (isPhoneText(digits)) Application::shared().openURL("tel://" + digits);
}
