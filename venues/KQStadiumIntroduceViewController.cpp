/*
 * Requests one venue's introduction and builds it as a scrolling page of boxes: address,
 * telephone, sports and opening hours above, features and description below. An answer passes
 * through handleInfo, which tells the listener first and then has creatView rebuild the page from
 * the venue's model. creatView measures the shared text sizes before the box builders run, since
 * they place their labels by them, and it stacks the finished boxes afterwards. The hours and the
 * description unfold in place: changeFrame and showAllContent shift the frames already laid out
 * and then bring the scrolled height up to date. Scrolling is passed on to the listener, and a tap
 * on the number asks before it dials.
 */
#include "venues/KQStadiumIntroduceViewController.h"

#include <cmath>

#include "api/KQHttpHelper.h"
#include "api/models/KQStadiumInfoModel.h"
#include "api/models/KQAddressText.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebView.h"
#include "venues/UICopyLabel.h"
#include "widgets/WidgetSupport.h"

using namespace platform;

namespace {

using widgets::grey;
Font light(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }
Font regular(double size) { return KQUtility::fontWithName("PingFangSC-Regular", size); }

// The width loses its fraction here, so text is measured against a limit up to one point narrower
// than the one given, for example 212 for 212.7.
Size measure(const std::string& text, const Font& font, double width) {
    return KQUtility::textRectToCalculateHeightWith(text, font, static_cast<int>(width));
}

std::shared_ptr<View> line(const Rect& frame) { return KQUtility::getLineWithFrame(frame); }

// Starts 0 high and clips, so a box that is not given a height shows nothing of its subviews and
// takes no room in the stack.
std::shared_ptr<View> box() {
    auto view = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 0));
    view->setBackgroundColor(grey(235));
    view->setClipsToBounds(true);
    return view;
}

void setHeight(const std::shared_ptr<View>& view, double height) {
    Rect f = view->frame();
    f.size.height = height;
    view->setFrame(f);
}
void setY(const std::shared_ptr<View>& view, double y) {
    Rect f = view->frame();
    f.origin.y = y;
    view->setFrame(f);
}

// A box with its title and value: its height from the value's bottom and a
// line under it; 0 high with both hidden when not shown.
void finishBox(const std::shared_ptr<View>& boxView, const std::shared_ptr<Label>& title,
               const std::shared_ptr<Label>& value, bool shown) {
    // Both labels need their frames and the value its final height before this call. A value at 15
    // that is 21 high gives a bottom of 51 and a box 51.5 high, the last half point being the
    // line.
    boxView->addSubview(title);
    boxView->addSubview(value);
    if (!shown) {
        title->setHidden(true);
        value->setHidden(true);
        setHeight(boxView, 0);
        return;
    }
    const double bottom = value->frame().maxY() + 15;
    boxView->addSubview(line(Rect(0, bottom, platform::Device::screenSize().width, 0.5)));
    setHeight(boxView, bottom + 0.5);
}

// Full weekday names against the short ones shown. A day that is not listed is shown as it came.
const std::pair<const char*, const char*> kDays[] = {{"星期一", "周一"}, {"星期二", "周二"}, {"星期三", "周三"},
                                                     {"星期四", "周四"}, {"星期五", "周五"}, {"星期六", "周六"},
                                                     {"星期日", "周日"}};

// Keyed by the exact text of a feature; different texts may share a picture. A feature missing
// here gets an empty cell in the grid, so a new one needs its entry before it can show.
const std::pair<const char*, const char*> kFeatures[] = {
    {"免费停车位", "icon-stadium_park.png"},    {"收费停车位", "icon-stadium_park.png"},
    {"免费洗浴", "icon-stadium_shower.png"},    {"收费洗浴", "icon-stadium_shower.png"},
    {"柜子租用", "icon-stadium_wardrobe.png"},  {"免费休息区", "icon-stadium_rest.png"},
    {"免费茶水供应", "icon-stadium_drink.png"}, {"器械维护", "icon-stadium_instrument.png"},
    {"器械出租", "icon-stadium_rent.png"},      {"饮料售卖", "icon-stadium_drink.png"}};

// A line of the opening hours (the folded box shows the first alone).
std::shared_ptr<Label> hourLabel(const Rect& frame, const std::string& text, int tag) {
    // The tag is how changeFrame finds the label again when it swaps the folded line for the full
    // list and back.
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setNumberOfLines(0);
    label->setFont(regular(15));
    label->setTextColor(grey(85));
    label->setTag(tag);
    return label;
}

// "09:00:00" gives "09:00"; nothing for a time without ":".
std::optional<std::string> shortTime(const std::string& time) {
    const size_t first = time.find(':');
    if (first == std::string::npos) return std::nullopt;
    // The cut is made at the second colon. A time with a single one, such as "09:00", is returned
    // whole.
    const size_t second = time.find(':', first + 1);
    return second == std::string::npos ? time : time.substr(0, second);
}

}  // namespace

// ---- Texts ------------------------------------------------------------------------------

std::optional<std::string> KQStadiumIntroduceViewController::getOpenTimeWith(const KQBusinessHourModel& entry) {
    // An entry without a day, a start or an end gives no line at all rather than a partial one,
    // and creatWorkTimeView skips it. "星期一", "09:00:00" and "21:30:00" give "周一 09:00 - 21:30".
    if (!entry.whatDay() || !entry.startTime() || !entry.endTime()) return std::nullopt;
    auto from = shortTime(*entry.startTime());
    auto to = shortTime(*entry.endTime());
    if (!from || !to) return std::nullopt;
    std::string shown = *entry.whatDay();
    // Going on after a match is harmless, because no short name equals a full one.
    for (const auto& [full, brief] : kDays)
        if (shown == full) shown = brief;
    return shown + " " + *from + " - " + *to;
}

// Turns a comma-separated list of codes into names joined by "、". Empty pieces and codes without a
// usable name in the table are skipped, so "1,,3" with names A and B for 1 and 3 gives "A、B". The
// result is empty when nothing matches, and that folds the sports box.
std::string KQStadiumIntroduceViewController::sportNames(const std::string& sportType, const Json& table) {
    std::string out;
    size_t start = 0;
    // The bound includes the size itself, so the piece after the last comma is read too. That
    // piece ends at the size, which sets start one past it and ends the loop.
    while (start <= sportType.size()) {
        size_t comma = sportType.find(',', start);
        if (comma == std::string::npos) comma = sportType.size();
        const std::string code = sportType.substr(start, comma - start);
        start = comma + 1;
        if (code.empty() || !table.is_object()) continue;
        const Json* name = jsonFind(table, code);
        if (!name || !name->is_string() || name->get_ref<const std::string&>().empty()) continue;
        // The separator depends on what has been written so far, not on the position in the list,
        // so skipped codes leave no stray "、".
        if (!out.empty()) out += "、";
        out += name->get<std::string>();
    }
    return out;
}

std::optional<std::string> KQStadiumIntroduceViewController::featureIcon(const std::string& feature) {
    for (const auto& [text, icon] : kFeatures)
        if (feature == text) return std::string(icon);
    return std::nullopt;
}

// An empty number gives an empty address, which GiveCallWithPhoneNum takes as the sign not to
// dial.
std::string KQStadiumIntroduceViewController::telAddress(const std::string& phone) {
    if (phone.empty()) return {};
    // The number's own signs ("+", brackets) stay readable.
    return "tel:" + kqmodel::escapedComponent(phone, "+()");
}

// ---- Life -------------------------------------------------------------------------------

std::shared_ptr<KQStadiumIntroduceViewController> KQStadiumIntroduceViewController::initWithStadiumId(
    const std::string& stadiumId, double headerHeight) {
    // The tab has to be owned by a shared_ptr from the start, because self() relies on
    // shared_from_this().
    auto tab = std::make_shared<KQStadiumIntroduceViewController>();
    tab->stadiumId_ = stadiumId;
    tab->headerHeight_ = headerHeight;
    return tab;
}

std::shared_ptr<KQStadiumIntroduceViewController> KQStadiumIntroduceViewController::self() {
    return std::static_pointer_cast<KQStadiumIntroduceViewController>(shared_from_this());
}

// The part of the screen below the fully open header. The waiting, no-data and failure views are
// placed here so that the header does not cover them.
Rect KQStadiumIntroduceViewController::tipFrame() const {
    return Rect(0, headerHeight_, platform::Device::screenSize().width,
                platform::Device::screenSize().height - headerHeight_);
}

void KQStadiumIntroduceViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(grey(238));
    // An empty model stands in until the first answer, so hasStadiumInfo() reads false and a
    // failed first load shows its error view.
    stadiumInfoDic_ = KQStadiumInfoModel::initWithDictionary(Json::object());
    mainScrollView = std::make_shared<ScrollView>();
    mainScrollView->setFrame(Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    // The scroll view fills the screen behind the header, and the inset keeps its content below
    // it. With a header of 200, the content's top rests at 200 on the screen, which is a content
    // offset of -200.
    mainScrollView->setContentInset(EdgeInsets(headerHeight_, 0, 0, 0));
    mainScrollView->setScrollIndicatorInsets(EdgeInsets(headerHeight_, 0, 0, 0));
    mainScrollView->setContentOffset(Point(0, -headerHeight_));
    // Set after the inset and the offset, so the initial placing happens while there is no
    // delegate to report it to the listener.
    mainScrollView->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self()));
    view()->addSubview(mainScrollView);
    startRequest();
}

void KQStadiumIntroduceViewController::ReStartRequest() { startRequest(); }

// Serves the first load and the retry alike, which is why an error view from an earlier try is
// removed first. Whichever way the answer goes, its handler takes the waiting view away again.
void KQStadiumIntroduceViewController::startRequest() {
    removeErrorView();
    addActivityOnSuperView(view(), tipFrame());
    if (!stadiumInfoHelper_) stadiumInfoHelper_ = KQHttpHelper::create();
    clientId_ = KQUtility::clientId();
    Json params = {{"stadiumId", stadiumId_}, {"clientId", clientId_}};
    // The user's id goes along only when someone is logged in; otherwise the request carries the
    // client id alone.
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    // The callbacks hold the tab strongly, so it is still alive when a late answer reaches its
    // handlers.
    auto tab = self();
    stadiumInfoHelper_->send(
        kqop::getStadiumInfo, params, [tab](std::shared_ptr<KQStadiumInfoModel>& info) { tab->handleInfo(info); },
        [tab](const KQApiError& error) { tab->handleFailure(error); });
}

bool KQStadiumIntroduceViewController::hasStadiumInfo() const { return stadiumInfoDic_ && !stadiumInfoDic_->isEmpty(); }

void KQStadiumIntroduceViewController::handleInfo(std::shared_ptr<KQStadiumInfoModel> info) {
    // An answer without data introduces nothing: the empty page under the
    // no-data view, as for empty data.
    if (!info) info = KQStadiumInfoModel::initWithDictionary(Json::object());
    // Stored before the listener and creatView run, and hasStadiumInfo() below judges this new
    // answer. An empty answer therefore replaces an introduction already on show, while a failed
    // request keeps it.
    stadiumInfoDic_ = info;
    // The listener gets the venue before the page is built. It may be gone by now, hence the lock.
    if (auto listener = i_delegate.lock()) listener->requestFinishedWithResult(info->stadium());
    creatView(info->stadium());
    if (!hasStadiumInfo())
        addErrorViewWithType(ErrorType::NoData, view(), tipFrame(), 55.0, false, "暂时没有场馆介绍，请耐心等待");
    removeActivityView();
}

// Tells a request that was answered badly from one that got no answer. In both cases an
// introduction already on show stays, and no error view is laid over it.
void KQStadiumIntroduceViewController::handleFailure(const KQApiError& error) {
    if (error.answered()) {
        // A refused or malformed answer: the failed view unless an
        // introduction is on show.
        if (!hasStadiumInfo())
            addErrorViewWithType(ErrorType::LoadFailed, view(), tipFrame(), 55.0, false,
                                 "场馆介绍加载失败了\n请点击重试");
        removeActivityView();
        return;
    }
    removeActivityView();
    if (hasStadiumInfo()) return;
    // A cancelled request ends quietly, without a failure view.
    if (!error.cancelled()) addFailureView(error, view(), tipFrame(), 55.0, false, "场馆介绍加载失败了\n请点击重试");
}

// The offset is passed on as it is, inset included: at the top of the page its y is minus the
// header's height, not 0.
void KQStadiumIntroduceViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (auto listener = i_delegate.lock())
        listener->introduceScrollViewScrollWithContentOffSet(scrollView->contentOffset());
}

// ---- The page ---------------------------------------------------------------------------

void KQStadiumIntroduceViewController::creatView(const std::shared_ptr<Model>& venue) {
    // An empty model replaces a missing venue, so the builders below can read it without a null
    // check and simply fold their boxes.
    model = venue ? venue : std::make_shared<Model>();
    // The new boxes are built folded. Flags left over from an unfolded page would make the next
    // tap fold what is already folded.
    isChangeHourView_ = false;
    isContentShow_ = false;
    const double W = platform::Device::screenSize().width;
    // The one title measured here sets the width and height of the title labels and with them the
    // start of the value column. It has four characters, as many as the longest of the other
    // titles in the upper block.
    commentSize_ = measure("支持项目", light(12), W);
    partTowTitleSize_ = measure("场馆特色", light(12), W);
    left_ = commentSize_.width + 15 + 35;
    // What is left beside the titles, with 10 free at the right edge. On a width of 320 with
    // titles 48 wide, values start at 98 and may be 212 wide, ending at 310.
    contentMaxWidth_ = W - 15 - commentSize_.width - 35 - 10;

    // A new build starts afresh.
    if (subContentView_) subContentView_->removeFromSuperview();
    subContentView_ = std::make_shared<View>();
    subContentView_->setBackgroundColor(Color::clear());
    subContentView_->setClipsToBounds(true);
    mainScrollView->addSubview(subContentView_);

    // Upper block: the boxes one under the other.
    headView_ = std::make_shared<View>();
    headView_->setBackgroundColor(Color::clear());
    headView_->setClipsToBounds(true);
    creatAddressView();
    creatPhoneView();
    creatSportView();
    creatWorkTimeView();
    // The builders set only the heights that count here; the vertical places are given now. A
    // folded box adds 0, so the next one moves up without a gap.
    double y = 0;
    for (const auto& part : {addressView_, phoneView_, sportView_, workTimeView_}) {
        Rect f = part->frame();
        part->setFrame(Rect(0, y, W, f.height()));
        headView_->addSubview(part);
        y += f.height();
    }
    headView_->setFrame(Rect(0, 10, W, y));
    subContentView_->addSubview(headView_);

    // Lower block: features and description.
    footView_ = std::make_shared<View>();
    footView_->setBackgroundColor(grey(238));
    footView_->setClipsToBounds(true);
    creatFeatureViews();
    creatBriefView();
    // The upper block starts at 10, so 20 more than its height leaves a gap of 10 between the
    // blocks. The 10 inside the sum is the gap between features and description.
    footView_->setFrame(Rect(0, headView_->frame().height() + 20, W,
                             featureTitleView_->frame().height() + featureGridView_->frame().height() + 10 +
                                 stadiumBriefView_->frame().height()));
    subContentView_->addSubview(footView_);
    // Must agree with stadiumIntroduceHeight(), which works out the same height once something has
    // been unfolded. An upper block of 200 and a lower one of 300 give 530 either way.
    const double total = headView_->frame().height() + 20 + footView_->frame().height() + 10;
    subContentView_->setFrame(Rect(0, 0, W, total));
    mainScrollView->setContentSize(Size(W, total));
}

void KQStadiumIntroduceViewController::creatAddressView() {
    const double W = platform::Device::screenSize().width;
    addressView_ = box();
    addressView_->addSubview(line(Rect(0, 0, W, 0.5)));
    const std::string city = model->cityName(), street = model->address();
    // One of the two parts is enough to show the box.
    const bool hasAddress = !city.empty() || !street.empty();
    const std::string addressText = city + "-" + street;
    const Size addressSize = measure(addressText, regular(15), contentMaxWidth_);
    addressLabel_ = UICopyLabel::initWithFrame(Rect(left_, 15, addressSize.width, addressSize.height));
    addressLabel_->setText(addressText);
    addressLabel_->setNumberOfLines(0);
    addressLabel_->setFont(regular(15));
    addressLabel_->setTextColor(grey(85));
    finishBox(addressView_, createTitleLabelWithTitle("地址"), addressLabel_, hasAddress);
    // The top line is the box's first subview because it is added before finishBox adds the
    // labels. Adding anything ahead of it would hide the wrong view here.
    if (!hasAddress) addressView_->subviews().front()->setHidden(true);
}

void KQStadiumIntroduceViewController::creatPhoneView() {
    phoneView_ = box();
    const std::string phone = model->receiverPhone();
    phoneLabel_ = std::make_shared<Label>(Rect(left_, 15, contentMaxWidth_, commentSize_.height));
    // The number from the service on one line, in the order of its
    // characters (right-to-left letters in it neither reorder it nor turn
    // the label to the right).
    phoneLabel_->setText(platform::oneLineText(phone));
    phoneLabel_->setCharactersInOrder(true);
    phoneLabel_->setNumberOfLines(1);
    phoneLabel_->setFont(light(15));
    phoneLabel_->setTextColor(Color(0, 127.0 / 255.0, 1, 1));
    // Without a number the box is folded, so the label gets no tap either.
    if (!phone.empty()) {
        phoneLabel_->setUserInteractionEnabled(true);
        // The tab owns the label and the label its recognizer, so a strong hold here would be a
        // cycle that keeps the tab alive.
        std::weak_ptr<KQStadiumIntroduceViewController> weak = self();
        phoneLabel_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
            if (auto tab = weak.lock()) tab->clickCallPhone();
        }));
    }
    finishBox(phoneView_, createTitleLabelWithTitle("电话"), phoneLabel_, !phone.empty());
}

void KQStadiumIntroduceViewController::creatSportView() {
    sportView_ = box();
    const std::string sports = sportNames(model->sportType(), KQUtility::getAllSportType());
    const Size sportSize = measure(sports, regular(15), contentMaxWidth_);
    sportLabel_ = std::make_shared<Label>(Rect(left_, 15, sportSize.width, sportSize.height));
    sportLabel_->setText(sports);
    sportLabel_->setNumberOfLines(0);
    sportLabel_->setFont(regular(15));
    sportLabel_->setTextColor(grey(85));
    // Judged by the names found, not by the codes: a venue whose codes are all unknown to the
    // table shows no sports box.
    finishBox(sportView_, createTitleLabelWithTitle("支持项目"), sportLabel_, !sports.empty());
}

// Opening hours: the valid entries, the first shown.
void KQStadiumIntroduceViewController::creatWorkTimeView() {
    const double W = platform::Device::screenSize().width, h = commentSize_.height;
    hourLines_.clear();
    for (const auto& entry : model->businessHours())
        if (auto text = getOpenTimeWith(*entry)) hourLines_.push_back(*text);
    workTimeView_ = box();
    auto hoursTitle = createTitleLabelWithTitle("营业时间");
    workTimeView_->addSubview(hoursTitle);
    workTimeDownLine_ = line(Rect(0, 0, W, 0));
    // A null arrow marks a venue without usable hours, and changeFrame does nothing then.
    // Resetting it also drops the arrow of an earlier build.
    workTimeArrow_.reset();
    if (!hourLines_.empty()) {
        // The label gives up 52 of its width to the arrow at the right edge.
        workTimeView_->addSubview(
            hourLabel(Rect(left_, 15, contentMaxWidth_ - 52, h), hourLines_.front(), kFirstHourTag));
        // Centred in the folded row. With h at 17 the row is 47 high and the arrow runs from 8.5
        // to 38.5, its middle at 23.5.
        workTimeArrow_ = std::make_shared<Button>(Rect(W - 52, h / 2, 52, 30));
        workTimeArrow_->setImage(Image::named("icon_downarrow.png"));
        workTimeArrow_->showsTouchWhenHighlighted = true;
        std::weak_ptr<KQStadiumIntroduceViewController> weak = self();
        workTimeArrow_->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto tab = weak.lock()) tab->changeFrame();
            },
            ControlEventTouchUpInside);
        workTimeView_->addSubview(workTimeArrow_);
        setHeight(workTimeView_, h + 30);
        workTimeDownLine_->setFrame(Rect(0, h + 30 - 0.5, W, 0.5));
    } else {
        hoursTitle->setHidden(true);
    }
    workTimeView_->addSubview(workTimeDownLine_);
}

// The features: a title and a grid of three columns, icon and text.
void KQStadiumIntroduceViewController::creatFeatureViews() {
    const double W = platform::Device::screenSize().width, ph = partTowTitleSize_.height;
    const auto& features = model->stadiumFeatures();
    const size_t n = features.size();
    featureTitleView_ = std::make_shared<View>(Rect(0, 0, W, ph + 21));
    featureTitleView_->setBackgroundColor(grey(235));
    auto titleLine = line(Rect(0, 0, W, 0.5));
    featureTitleView_->addSubview(titleLine);
    auto featureTitle = std::make_shared<Label>(Rect(15, 15, W - 15, ph));
    featureTitle->setText("场馆特色");
    featureTitle->setFont(light(12));
    featureTitle->setTextColor(grey(136));
    featureTitleView_->addSubview(featureTitle);
    // Rounded up to whole rows of three: 7 features need 3 rows, none needs 0.
    const size_t rows = (n + 2) / 3;
    featureGridView_ = std::make_shared<View>(Rect(0, ph + 21, W, rows * (ph + 15) + 15));
    featureGridView_->setBackgroundColor(grey(235));
    auto gridLine = line(Rect(0, rows * (ph + 15) + 15 - 0.5, W, 0.5));
    const double c = (W - 30) / 3;
    // The column is j % 3 and the row j / 3, divided as integers before the conversion. Feature 4
    // thus lands in the second column of the second row.
    for (size_t j = 0; j < n; ++j) {
        const std::string& text = features[j]->feature();
        // A feature without a picture loses its text as well but keeps its place in the grid.
        auto icon = featureIcon(text);
        featureGridView_->addSubview(createSepcialWithFrame(
            Rect(15 + static_cast<double>(j % 3) * c, 15 + static_cast<double>(j / 3) * (ph + 15), c, ph),
            icon ? text : std::string(), icon.value_or("")));
    }
    featureGridView_->addSubview(gridLine);
    if (n == 0) {
        // Without features these views shrink to nothing at the top, so the description, placed 10
        // below the grid's bottom, starts at 10.
        for (const auto& v : {featureTitleView_, titleLine, featureGridView_, gridLine}) v->setFrame(Rect(0, 0, W, 0));
        featureTitleView_->setHidden(true);
    }
    footView_->addSubview(featureTitleView_);
    footView_->addSubview(featureGridView_);
}

// The description: three lines at most, with an arrow that shows it whole.
void KQStadiumIntroduceViewController::creatBriefView() {
    const double W = platform::Device::screenSize().width, b = partTowTitleSize_.height;
    stadiumBriefView_ = box();
    stadiumBriefView_->addSubview(line(Rect(0, 0, W, 0.5)));
    auto briefTitle = std::make_shared<Label>(Rect(15, 15, W - 15, b));
    briefTitle->setText("场馆简介");
    briefTitle->setFont(light(12));
    briefTitle->setTextColor(grey(136));
    stadiumBriefView_->addSubview(briefTitle);
    const std::string des = model->des();
    // Three lines are taken as three times b, the height of a title in the same font. With b at
    // 17, a description 85 high is cut to 51 and gets the arrow, while one of 34 is shown whole
    // without it.
    const double D = descriptionHeight();
    const double L = D <= 3 * b ? D : 3 * b;
    contentLabel_ = std::make_shared<Label>(Rect(15, b + 30, W - 30, L));
    contentLabel_->setText(des);
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setFont(light(12));
    contentLabel_->setTextColor(grey(85));
    stadiumBriefView_->addSubview(contentLabel_);
    contentArrow_.reset();
    double briefHeight = 0;
    if (D > 3 * b) {
        // The button reaches 16 up into the text for a larger touch area, and the top inset of 16
        // keeps its picture below the text. With b at 17 and L at 51, the text ends at 98 and the
        // button runs from 82 to 122, its picture from 98 down.
        contentArrow_ = std::make_shared<Button>(Rect((W - 60) / 2, b + 30 + L - 16, 60, 40));
        contentArrow_->setImage(Image::named("向下箭头.png"));
        contentArrow_->setImageEdgeInsets(EdgeInsets(16, 18, 0, 18));
        std::weak_ptr<KQStadiumIntroduceViewController> weak = self();
        contentArrow_->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto tab = weak.lock()) tab->showAllContent();
            },
            ControlEventTouchUpInside);
        stadiumBriefView_->addSubview(contentArrow_);
        stadiumInfoDownLine_ = line(Rect(0, b + 30 + L + 24, W, 0.5));
        briefHeight = b + 30 + L + 24;
    } else {
        stadiumInfoDownLine_ = line(Rect(0, b + 30 + L + 15 - 0.5, W, 0.5));
        briefHeight = b + 30 + L + 15;
    }
    stadiumBriefView_->addSubview(stadiumInfoDownLine_);
    // Reads the grid's frame, so creatFeatureViews has to run before this method.
    stadiumBriefView_->setFrame(Rect(0, featureGridView_->frame().maxY() + 10, W, briefHeight));
    // Without a description the box adds no height to the lower block, whose height creatView sums
    // up afterwards.
    if (des.empty()) {
        for (const auto& v : std::vector<std::shared_ptr<View>>{contentLabel_, stadiumBriefView_, stadiumInfoDownLine_})
            v->setFrame(Rect(0, 0, W, 0));
        stadiumBriefView_->setHidden(true);
    }
    footView_->addSubview(stadiumBriefView_);
}

double KQStadiumIntroduceViewController::descriptionHeight() const {
    // The width must stay that of contentLabel_, the screen less 30; otherwise the unfolded label
    // would not fit its text.
    return measure(model ? model->des() : std::string(), light(12), platform::Device::screenSize().width - 30).height;
}

double KQStadiumIntroduceViewController::stadiumIntroduceHeight() const {
    // The 10 is the free space under the lower block, as in creatView. Before the page is built
    // the height is 0.
    return footView_ ? footView_->frame().maxY() + 10 : 0;
}

// Call it after the blocks have their new frames, as the height is read from the lower block. The
// container clips, so it has to grow along with the scrolled size or the end of the page would be
// cut off.
void KQStadiumIntroduceViewController::changScrollViewContentSize() {
    const double height = stadiumIntroduceHeight();
    Rect f = subContentView_->frame();
    f.size.height = height;
    subContentView_->setFrame(f);
    mainScrollView->setContentSize(Size(platform::Device::screenSize().width, height));
}

// ---- Opening hours and description ------------------------------------------------------

void KQStadiumIntroduceViewController::changeFrame() {
    if (!workTimeView_ || !workTimeArrow_) return;
    const double W = platform::Device::screenSize().width;
    const double h = commentSize_.height;
    const double n = static_cast<double>(hourLines_.size());
    // The difference between the unfolded and the folded box. With h at 17 and 7 lines, the box
    // goes from 47 to 239, which is 6 times 32, or 192. A single line gives 0, so nothing moves.
    const double grow = (n - 1) * (h + 15);
    auto tab = self();
    if (!isChangeHourView_) {
        // The list below includes the first line again at the same place, so the folded label has
        // to go or the two would lie on top of each other.
        if (auto first = workTimeView_->viewWithTag(kFirstHourTag)) first->removeFromSuperview();
        for (size_t i = 0; i < hourLines_.size(); ++i) {
            workTimeView_->addSubview(
                hourLabel(Rect(left_, (h + 15) * static_cast<double>(i) + 15, contentMaxWidth_ - 52, h), hourLines_[i],
                          kHourTagBase + static_cast<int>(i)));
        }
        View::animate(0.25, [tab, W, h, n, grow] {
            const double height = n * (h + 15) + 15;
            setHeight(tab->workTimeView_, height);
            tab->workTimeDownLine_->setFrame(Rect(0, height - 0.5, W, 0.5));
            // The hours box is the last of the upper block, so no other box there moves. The
            // block's height has to change before the next line, which places the lower block by
            // it.
            setHeight(tab->headView_, tab->headView_->frame().height() + grow);
            setY(tab->footView_, tab->headView_->frame().height() + 20);
            setY(tab->workTimeArrow_, tab->workTimeArrow_->frame().y() + grow);
            tab->isChangeHourView_ = true;
            tab->changScrollViewContentSize();
            tab->workTimeArrow_->setImage(Image::named("icon_uparrow.png"));
        });
    } else {
        // Finds the labels by the tags they were given on unfolding. This holds because hourLines_
        // changes only in creatWorkTimeView, which starts a new box as well.
        for (size_t i = 0; i < hourLines_.size(); ++i)
            if (auto label = workTimeView_->viewWithTag(kHourTagBase + static_cast<int>(i)))
                label->removeFromSuperview();
        // There is a first line whenever this point is reached, since the arrow exists only when
        // hourLines_ is not empty.
        workTimeView_->addSubview(
            hourLabel(Rect(left_, 15, contentMaxWidth_ - 52, h), hourLines_.front(), kFirstHourTag));
        // Takes back exactly the growth added on unfolding, so repeated taps do not make the
        // frames drift.
        View::animate(0.25, [tab, W, h, grow] {
            setHeight(tab->workTimeView_, h + 30);
            tab->workTimeDownLine_->setFrame(Rect(0, h + 30 - 0.5, W, 0.5));
            setHeight(tab->headView_, tab->headView_->frame().height() - grow);
            setY(tab->footView_, tab->headView_->frame().height() + 20);
            setY(tab->workTimeArrow_, tab->workTimeArrow_->frame().y() - grow);
            tab->isChangeHourView_ = false;
            tab->changScrollViewContentSize();
            tab->workTimeArrow_->setImage(Image::named("icon_downarrow.png"));
        });
    }
}

void KQStadiumIntroduceViewController::showAllContent() {
    // The arrow is made only for a description taller than three lines, so past this check the
    // difference below is positive.
    if (!contentArrow_ || !contentLabel_) return;
    const double D = descriptionHeight();
    const double ph = partTowTitleSize_.height;
    const double delta = D - 3 * ph;
    auto tab = self();
    const bool opening = !isContentShow_;
    // The label takes its new height before the animation, and the clipping box then grows or
    // shrinks around it.
    setHeight(contentLabel_, opening ? D : 3 * ph);
    const double change = opening ? delta : -delta;
    View::animate(0.25, [tab, change, opening] {
        // The description is the last part of the lower block, so the block and the box change by
        // the same amount, and the arrow and the line move with the box's bottom. A description of
        // 85 against 51 shown moves them by 34.
        setHeight(tab->footView_, tab->footView_->frame().height() + change);
        setHeight(tab->stadiumBriefView_, tab->stadiumBriefView_->frame().height() + change);
        setY(tab->contentArrow_, tab->contentArrow_->frame().y() + change);
        setY(tab->stadiumInfoDownLine_, tab->stadiumInfoDownLine_->frame().y() + change);
        tab->isContentShow_ = opening;
        tab->changScrollViewContentSize();
        tab->contentArrow_->setImage(Image::named(opening ? "向上箭头.png" : "向下箭头.png"));
    });
}

// ---- Telephone --------------------------------------------------------------------------

void KQStadiumIntroduceViewController::clickCallPhone() {
    const std::string phone = model ? model->receiverPhone() : std::string();
    if (phone.empty()) return;
    // Kept in a member so that the answer can be matched to this question. What is shown is the
    // number on one line; the number dialled is read from the model again.
    callAlert_ = AlertView::make("", "拨打" + platform::oneLineText(phone),
                                 std::static_pointer_cast<AlertViewDelegate>(self()), "取消", {"拨打"});
    callAlert_->messageInCharacterOrder = true;
    callAlert_->show();
}

void KQStadiumIntroduceViewController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) {
    // An answer from any other alert, or one that comes after the question was settled, is
    // ignored.
    if (alert != callAlert_.get()) return;
    // This gives up the tab's hold on the alert, so the alert pointer is not used after it.
    callAlert_.reset();
    if (buttonIndex == 1 && model) GiveCallWithPhoneNum(model->receiverPhone());
}

void KQStadiumIntroduceViewController::GiveCallWithPhoneNum(const std::string& phone) {
    const std::string address = telAddress(phone);
    if (address.empty()) return;
    // Made on the first call and used again for later ones. It sits in the scroll view and not in
    // the container that creatView replaces, so it outlasts a rebuild of the page; with its zero
    // size it shows nothing.
    if (!callWebView_) {
        callWebView_ = std::make_shared<WebView>(Rect(0, 0, 0, 0));
        if (mainScrollView) mainScrollView->addSubview(callWebView_);
    }
    // The web view hands the "tel:" address to the telephone.
    URLRequest request;
    request.url = address;
    callWebView_->loadRequest(request);
}

std::shared_ptr<Label> KQStadiumIntroduceViewController::createTitleLabelWithTitle(const std::string& title) {
    // Uses the size measured in creatView, which must therefore come first. The shared size lines
    // the titles up in one column.
    auto label = std::make_shared<Label>(Rect(15, 15, commentSize_.width, commentSize_.height));
    label->setText(title);
    label->setFont(light(12));
    label->setTextColor(grey(136));
    return label;
}

std::shared_ptr<View> KQStadiumIntroduceViewController::createSepcialWithFrame(const Rect& frame,
                                                                               const std::string& title,
                                                                               const std::string& imageName) {
    // The picture is a square as high as the cell, with the text 5 beside it. In a cell 96 wide
    // and 17 high, the text starts at 22 and has 74 left.
    const double ph = frame.height(), c = frame.width();
    auto cell = std::make_shared<View>(frame);
    auto image = std::make_shared<ImageView>(Rect(0, 0, ph, ph));
    if (!imageName.empty()) image->setImage(Image::named(imageName));
    auto label = std::make_shared<Label>(Rect(ph + 5, 0, c - ph - 5, ph));
    label->setFont(light(12));
    label->setTextColor(grey(85));
    label->setNumberOfLines(1);
    label->setText(title);
    cell->addSubview(image);
    cell->addSubview(label);
    return cell;
}
