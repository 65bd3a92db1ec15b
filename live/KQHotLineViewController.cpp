/*
 * Shows the comments of one game as a list and, while the game is not finished, polls for new ones
 * and offers an input bar for posting. Requests go from askPage through getCommentsWithCommentId,
 * and answers come back to pageShown or pageFailed, which reload the table and pass the newest
 * comments to the delegate. A post ends in postAnswered, which asks for the list again from the
 * comment that was last when the post was sent. isNeedScrollToBottom_ links the scrolling to the
 * reloads: it decides whether new rows pull the list to its end. A finished game has no timer,
 * keyboard observers or input bar.
 */
#include "live/KQHotLineViewController.h"

#include <any>

#include "api/KQHttpHelper.h"
#include "api/models/KQCommentModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQUtility.h"
#include "live/KQCommentCell.h"
#include "live/KQLiveLook.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {

constexpr const char* kHotLineFont = "PingFangSC-Light";
constexpr const char* kNoComments = "暂时没有热线内容";
constexpr const char* kLoadFailed = "比赛内容加载失败了\n请点击重试";
constexpr const char* kPoorNetwork = "您的手机网络不太顺畅\n请检查网络设置或点击重试";
constexpr const char* kSent = "发送成功";
constexpr const char* kRefusedWord = "您发布的评论内容包换敏感词，请更改后再发送";
constexpr const char* kSendFailed = "发送失败";
// The service's code of a comment holding a refused word.
constexpr long long kRefusedWordCode = 700;

Color hotLineGrey(int n) { return Color::rgb(n, n, n); }
const Color kHotLineBarColor = Color::white(0.18);

Size2 screen() { return Device::screenSize(); }

// Compares the state as text, so a code written in another form, such as "021", does not count as
// finished.
bool isFinishedState(const std::string& state) { return state == "21" || state == "22" || state == "23"; }

void toast(const std::shared_ptr<View>& view, const std::string& text) {
    ToastInfo::showInfo(view, text, nullptr, true, 1);
}

}  // namespace

std::shared_ptr<KQHotLineViewController> KQHotLineViewController::initWithCompetitionModel(
    std::shared_ptr<KQCompetitionModel> model) {
    auto page = std::make_shared<KQHotLineViewController>();
    page->model_ = std::move(model);
    // Decided once, here, and not updated when the model's state changes later. A page without a
    // model counts as unfinished.
    page->isCompetitionFinished_ = page->model_ && isFinishedState(page->model_->gameMixStatus());
    return page;
}

// Valid only while a shared_ptr owns the page, so it cannot be used in a constructor. The
// callbacks below take weak pointers from it, so that a pending timer or request does not keep the
// page alive.
std::shared_ptr<KQHotLineViewController> KQHotLineViewController::self() {
    return std::static_pointer_cast<KQHotLineViewController>(shared_from_this());
}

// The space kept free above the list: the top bar plus 30 for the sport "other", whose strip with
// the collapse button is that high, or plus 44 for the rest.
double KQHotLineViewController::headerHeight() const {
    const bool other = model_ && model_->sportType() == "other";
    return KQUtility::bgTopWHRatio() + (other ? 30 : 44);
}

// The cursor for asking what comes after the comments held. "0" stands for the beginning and is
// also the answer when the last entry is null or has no id.
std::string KQHotLineViewController::lastCommentId() const {
    if (dataArray_.empty() || !dataArray_.back()) return "0";
    const std::string& id = dataArray_.back()->commentId();
    return id.empty() ? "0" : id;
}

std::shared_ptr<ScrollView> KQHotLineViewController::pageScrollView() {
    // Loads the view if that has not happened yet, because the table is first created in
    // viewDidLoad.
    view();
    return commentTableView_;
}

void KQHotLineViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    // Pages of up to 100 comments after the last one held; a live game's
    // poll asks again whatever came, so no page ends the list but one that
    // brings nothing new.
    ListShape shape;
    // Has to agree with the pageSize written into the request in getCommentsWithCommentId.
    shape.pageSize = 100;
    shape.pullText = "上拉可以加载更多评论";
    shape.emptyPageEnds = false;
    shape.shortPageEnds = false;
    shape.footerHiddenUntilRows = true;
    shape.footerEndedOnlyWhileLoading = true;
    setShape(shape);
    view()->setBackgroundColor(hotLineGrey(240));
    dataArray_.clear();
    clientId_ = KQUtility::clientId();
    createCommentUI();

    const double W = screen().width, H = screen().height, top = headerHeight();
    const bool bar = !isCompetitionFinished_ && model_ && model_->sportType() != "other";
    tipViewFrame = Rect(0, top, W, H - top - (bar ? kInputBarHeight : 0));
    // A live game opens at its newest comment, a finished one at its first.
    isNeedScrollToBottom_ = !isCompetitionFinished_;
    registerForKeyboardNotifications();
    addActivityOnSuperView(view(), tipViewFrame);

    if (isCompetitionFinished_) {
        // A finished game is read page by page as the user pulls, so one request is enough to
        // begin with.
        loadFirstPage();
    } else if (!hotLineTimer_) {
        // Setting the timer before the start call matters: startHotLineTimer fires a timer it
        // finds, so the first request goes out at once. With no timer set it would create one and
        // wait a whole interval.
        setHotLineTimer(pollTimer());
        startHotLineTimer();
    }
}

void KQHotLineViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    // Takes back the observers dropped in viewDidDisappear. On the first appearance viewDidLoad
    // has already registered them, and the new tokens replace those.
    registerForKeyboardNotifications();
}

void KQHotLineViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    // Off screen the page stops listening, so a keyboard raised by another page does not move this
    // bar.
    keyboardShow_.reset();
    keyboardHide_.reset();
}

void KQHotLineViewController::createCommentUI() {
    const double W = screen().width;
    // Scales the inset with the screen: at 375 wide it is 107, which makes the pill 161 wide. The
    // white box lies 2 points further in on each side, 157 wide, so it stays hidden behind the
    // pill.
    const double inset = W * 107 / 375;
    normalTipRect_ = Rect(inset, 10, W - 2 * inset, 30);
    normalInputRect = Rect(inset + 2, 10, W - 2 * (inset + 2), 30);
    actionInputRect = Rect(10, 10, W - 20, 30);

    const Rect bounds = view()->bounds();
    const double top = headerHeight(), bottom = isCompetitionFinished_ ? 0 : kInputBarHeight;
    commentTableView_ = std::make_shared<TableView>(bounds, TableViewStyle::Plain);
    auto me = self();
    commentTableView_->setDataSource(me);
    commentTableView_->setDelegate(me);
    // The table fills the whole view and runs under the header and the input bar; the insets keep
    // the first and last rows clear of them. The offset set below then puts the first row right
    // under the header.
    commentTableView_->setContentInset(EdgeInsets(top, 0, bottom, 0));
    commentTableView_->setScrollIndicatorInsets(EdgeInsets(top, 0, bottom, 0));
    commentTableView_->setContentOffset(Point(0, -top));
    commentTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    commentTableView_->setBackgroundColor(hotLineGrey(240));
    commentTableView_->showsVerticalScrollIndicator = false;
    view()->addSubview(commentTableView_);
    setListTable(commentTableView_);

    if (model_ && model_->sportType() == "other") createHeaderTipView();

    // Returns before the input bar is made, so for a finished game the bar, field, pill and cover
    // stay null. That is why the methods further down test these members before using them.
    if (isCompetitionFinished_) {
        addFooter(&KQHotLineViewController::loadMoreDate);
        startOver();
        return;
    }

    // The input bar: a dark pill inviting a comment over the narrow box.
    textFieldBgView_ = std::make_shared<View>(Rect(0, bounds.height() - kInputBarHeight, W, kInputBarHeight));
    textFieldBgView_->setBackgroundColor(kHotLineBarColor);
    view()->addSubview(textFieldBgView_);

    inputContentView = std::make_shared<View>(normalInputRect);
    inputContentView->setBackgroundColor(Color::white());
    inputContentView->layer()->setCornerRadius(15);
    textFieldBgView_->addSubview(inputContentView);

    normalContentView_ = std::make_shared<View>(normalTipRect_);
    normalContentView_->setBackgroundColor(kHotLineBarColor);
    normalContentView_->layer()->setBorderWidth(0.5);
    normalContentView_->layer()->setBorderColor(hotLineGrey(136));
    normalContentView_->layer()->setCornerRadius(15);
    textFieldBgView_->addSubview(normalContentView_);

    const Font f12 = KQUtility::fontWithName(kHotLineFont, 12);
    const double tw = KQUtility::getStringSizeWithTextFont(f12, W, "我也来评论").width;
    const double pill = normalTipRect_.width();
    // Centres icon and text as one group of 17.5 + tw points. With a pill of 161 and a text of 60,
    // the icon starts at (161 - 77.5) / 2 = 41.75 and the text at 59.25.
    const double iconX = (pill - 10 - tw - 7.5) / 2;
    auto icon = std::make_shared<ImageView>(Rect(iconX, 10, 12.5, 10));
    icon->setImage(Image::named("ico_talk.png"));
    normalContentView_->addSubview(icon);
    normalContentView_->addSubview(
        kqlive::makeLabel(Rect(iconX + 17.5, 0, tw, 30), "我也来评论", f12, Color::white(), TextAlignment::Center));
    // Added after the icon and the text, so it lies over them and takes the taps on the pill.
    auto start = std::make_shared<Button>(Rect(2, 0, pill - 4, normalTipRect_.height()));
    std::weak_ptr<KQHotLineViewController> weak = me;
    start->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->startInput();
        },
        ControlEventTouchUpInside);
    normalContentView_->addSubview(start);

    inputTextField_ = std::make_shared<TextField>(normalInputRect);
    inputTextField_->setBorderStyle(TextBorderStyle::None);
    inputTextField_->returnKeyType = ReturnKeyType::Send;
    inputTextField_->setTextColor(hotLineGrey(85));
    inputTextField_->delegate = me;
    inputContentView->addSubview(inputTextField_);

    // Stays hidden and without a size until the keyboard is up; then it covers the page, so that a
    // tap beside the input bar puts the keyboard away.
    coverView = std::make_shared<View>(Rect());
    coverView->setBackgroundColor(Color::clear());
    coverView->setHidden(true);
    coverView->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto s = weak.lock()) s->tapToHiddenCoverView();
    }));
    view()->addSubview(coverView);
}

void KQHotLineViewController::createHeaderTipView() {
    const double W = screen().width, B = KQUtility::bgTopWHRatio();
    const Font f12 = KQUtility::fontWithName(kHotLineFont, 12);
    headerTipView = std::make_shared<View>(Rect(0, B, W, 30));
    headerTipView->setBackgroundColor(hotLineGrey(230));
    // Goes in first, so that the lines, texts and arrow are drawn over its highlight image.
    auto button = std::make_shared<Button>(Rect(0, 0, W, 30));
    button->setBackgroundImage(KQUtility::createImageWithColor(hotLineGrey(240)), ControlStateHighlighted);
    std::weak_ptr<KQHotLineViewController> weak = self();
    button->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->closeCommensList();
        },
        ControlEventTouchUpInside);
    headerTipView->addSubview(button);
    headerTipView->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    headerTipView->addSubview(KQUtility::getLineWithFrame(Rect(0, 29.5, W, 0.5)));
    headerTipView->addSubview(
        kqlive::makeLabel(Rect(15, 0, 80, 30), "热线", f12, hotLineGrey(136), TextAlignment::Left));
    auto arrow = std::make_shared<ImageView>(Rect(W - 30, 7, 15, 15));
    arrow->setImage(Image::named("arrow_upward"));
    headerTipView->addSubview(arrow);
    headerTipView->addSubview(
        kqlive::makeLabel(Rect(W - 75, 0, 40, 30), "收起", f12, hotLineGrey(136), TextAlignment::Right));
    view()->addSubview(headerTipView);
}

void KQHotLineViewController::closeCommensList() {
    if (auto listener = h_delegate()) listener->slideToOtherCompetion();
}

// ---- The poll ----------------------------------------------------------------

void KQHotLineViewController::startHotLineTimer() {
    if (isCompetitionFinished_) return;
    // Three cases: with no timer one is made and its first poll comes an interval later; a paused
    // or invalid timer is replaced and polls at once; a running one just polls at once.
    const bool fresh = !hotLineTimer_;
    if (fresh || timerPaused_ || !hotLineTimer_->isValid()) setHotLineTimer(pollTimer());
    if (!fresh) hotLineTimer_->fire();
}

std::shared_ptr<Timer> KQHotLineViewController::pollTimer() {
    std::weak_ptr<KQHotLineViewController> weak = self();
    return Timer::scheduled(kPollInterval, true, [weak](Timer&) {
        if (auto s = weak.lock()) s->userTimerGetCommentData();
    });
}

void KQHotLineViewController::pauseHotLineTimer() {
    if (!hotLineTimer_) return;
    // An invalidated timer cannot run again, but the pointer is kept: startHotLineTimer then sees
    // a pause rather than a fresh start and polls at once on resuming. After stopHotLineTimer,
    // which drops the pointer, the next start waits an interval.
    hotLineTimer_->invalidate();
    timerPaused_ = true;
}

void KQHotLineViewController::stopHotLineTimer() { setHotLineTimer(nullptr); }

void KQHotLineViewController::setHotLineTimer(std::shared_ptr<Timer> timer) {
    // Two running timers would double the polling, so the old one ends here. Setting the timer
    // already held leaves it running.
    if (hotLineTimer_ && hotLineTimer_ != timer) hotLineTimer_->invalidate();
    hotLineTimer_ = std::move(timer);
    timerPaused_ = false;
}

void KQHotLineViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    addActivityOnSuperView(view(), tipViewFrame);
    loadFirstPage();
}

void KQHotLineViewController::askPage(const PageReply& reply) {
    // The first page starts from "0", later ones after the last comment held. After a post, its
    // cursor comes first: if the list ended at 812 when the post went out and a poll has since
    // brought 815, the page after 812 is asked for again.
    const std::string cursor = reply.first() ? "0" : postCursor_.value_or(lastCommentId());
    // The post's cursor serves one request, even when that request is for the first page; later
    // polls go on from the end of the list.
    postCursor_.reset();
    getCommentsWithCommentId(cursor, reply);
}

void KQHotLineViewController::getCommentsWithCommentId(const std::string& commentId, const PageReply& reply) {
    if (!getCommentsHelper) {
        getCommentsHelper = KQHttpHelper::create();
    } else {
        // One comments request runs at a time; the newer one takes the place of one still under
        // way.
        getCommentsHelper->cancelHttp(kqop::getComments);
    }
    // The page index stays at 1, because commentId, not the index, moves the request forward
    // through the list.
    Json params = {{"bizId", model_ ? model_->gameId() : std::string()},
                   {"commentType", "3"},
                   {"Updown", "Down"},
                   {"commentId", commentId},
                   {"pageSize", "100"},
                   {"pageIndex", "1"}};
    // A request a newer poll cancelled is dropped with its ticket.
    getCommentsHelper->send(kqop::getComments, params,
                            reply.records(&KQHotLineViewController::dataArray_,
                                          [](const KQCommentModel& comment) { return comment.commentId(); }),
                            reply.failure());
}

void KQHotLineViewController::raiseOverTip() {
    ToastInfo::bringHUDToFront(view());
    // The tip was added last and would cover the bar, so both the notice and the bar are raised
    // again. The bar is missing for a finished game.
    if (textFieldBgView_) view()->bringSubviewToFront(textFieldBgView_.get());
}

void KQHotLineViewController::showTip(ErrorType type, const std::string& tip) {
    addErrorViewWithType(type, view(), tipViewFrame, 55, false, tip);
    raiseOverTip();
}

void KQHotLineViewController::pageShown(const PageIn&) {
    // Every answered poll, one with nothing new too: the list reloads (and
    // goes to its end while it follows it) and the game page hears of the
    // newest comments. A comment already held is not added again.
    if (!dataArray_.empty()) removeErrorView();
    else showTip(ErrorType::NoData, kNoComments);
    reloadTableView();
    if (!isCompetitionFinished_) sendHotLinesToHomeView();
}

// A refusal by the service and a request without an answer are treated apart: the first shows its
// own tip and still passes the held comments on, the second picks the tip by the error. In both
// cases comments already shown stay.
void KQHotLineViewController::pageFailed(const KQApiError& error, bool) {
    removeActivityView();
    if (error.answered()) {
        // The service refused: the list as it is, its tip while it is empty.
        if (!dataArray_.empty()) removeErrorView();
        else showTip(ErrorType::LoadFailed, kLoadFailed);
        reloadTableView();
        if (!isCompetitionFinished_) sendHotLinesToHomeView();
        return;
    }
    reloadTableView();
    if (!dataArray_.empty()) return;
    addFailureView(error, view(), tipViewFrame, 55, false, kLoadFailed, kPoorNetwork);
    raiseOverTip();
}

void KQHotLineViewController::reloadTableView() {
    if (!commentTableView_) return;
    commentTableView_->reloadData();
    if (isNeedScrollToBottom_ && !dataArray_.empty()) {
        // Has to follow reloadData, since the row may be new to the table. The check for an empty
        // list above keeps the row index from becoming -1.
        commentTableView_->scrollToRowAtIndexPath(IndexPath(0, static_cast<int>(dataArray_.size()) - 1),
                                                  TableViewScrollPosition::Bottom, true);
    }
}

void KQHotLineViewController::sendHotLinesToHomeView() {
    if (dataArray_.empty()) return;
    auto listener = h_delegate();
    if (!listener) return;
    std::vector<std::shared_ptr<KQCommentModel>> latest;
    // Passes on the last two comments with the older one first: from a, b, c the delegate gets b,
    // c. A single comment is sent alone, and an empty list sends nothing.
    if (dataArray_.size() > 1) latest.push_back(dataArray_[dataArray_.size() - 2]);
    latest.push_back(dataArray_.back());
    listener->sendHotLineToHome(latest);
}

// ---- The table ----------------------------------------------------------------

int KQHotLineViewController::numberOfRowsInSection(TableView*, int) { return static_cast<int>(dataArray_.size()); }

std::shared_ptr<TableViewCell> KQHotLineViewController::cellForRowAtIndexPath(TableView* tableView,
                                                                              const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<KQCommentCell>(tableView->dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = std::make_shared<KQCommentCell>(kCellIdentifier);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(hotLineGrey(240));
    const auto row = static_cast<size_t>(indexPath.row);
    // A row beyond the list gives an empty cell instead of reading past the end;
    // heightForRowAtIndexPath gives such a row the height 0.
    cell->createViewWithModel(row < dataArray_.size() ? dataArray_[row] : nullptr, indexPath);
    return cell;
}

std::optional<double> KQHotLineViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    return row < dataArray_.size() ? KQCommentCell::heightForComment(dataArray_[row]) : 0;
}

void KQHotLineViewController::scrollViewDidScroll(ScrollView* scrollView) {
    const Point offset = scrollView->contentOffset();
    if (auto listener = h_delegate()) listener->hotLineScrollViewScrollWithContentOfSet(offset);
    if (headerTipView) {
        Rect frame = headerTipView->frame();
        // The strip follows the list down when it is pulled and otherwise stops at 64. Both
        // formulas meet at an offset of -94, where 94 - 30 = 64; pulled to -120 the strip is at
        // 90.
        frame.origin.y = offset.y > -94 ? 64 : -offset.y - 30;
        headerTipView->setFrame(frame);
    }
    if (isCompetitionFinished_ || !commentTableView_ || scrollView != commentTableView_.get()) return;
    const auto visible = commentTableView_->indexPathsForVisibleRows();
    bool atEnd = false;
    // Each pass overwrites the result, so the last path in the list decides. A reader who scrolls
    // up is no longer pulled down by new comments, and one who returns to the last row follows
    // them again.
    for (const auto& ip : visible) atEnd = !dataArray_.empty() && ip.row == static_cast<int>(dataArray_.size()) - 1;
    isNeedScrollToBottom_ = atEnd;
}

// ---- The input bar ------------------------------------------------------------

void KQHotLineViewController::registerForKeyboardNotifications() {
    if (isCompetitionFinished_) return;
    std::weak_ptr<KQHotLineViewController> weak = self();
    auto& center = NotificationCenter::defaultCenter();
    // The member holds a single token, so a repeated call replaces the registration instead of
    // adding a second one.
    keyboardShow_ = ObserverToken(
        center.addObserver(KeyboardWillShowNotification, nullptr, [weak](const Notification& n) {
            if (auto s = weak.lock()) s->keyboardWillShownn(n);
        }));
    keyboardHide_ = ObserverToken(
        center.addObserver(KeyboardWillHideNotification, nullptr, [weak](const Notification& n) {
            if (auto s = weak.lock()) s->keyboardWillHiddenn(n);
        }));
}

void KQHotLineViewController::resignInputField() {
    if (inputTextField_) inputTextField_->resignFirstResponder();
}

void KQHotLineViewController::focusInputField() {
    if (inputTextField_) inputTextField_->becomeFirstResponder();
}

// Only moves the focus; the bar changes its shape and place when the keyboard's notice arrives in
// keyboardWillShownn.
void KQHotLineViewController::startInput() { focusInputField(); }

void KQHotLineViewController::tapToHiddenCoverView() { resignInputField(); }

void KQHotLineViewController::touchesBegan(const TouchSet&, const Event*) { resignInputField(); }

// Showing hides the pill, but going back does not bring it out again: postAnswered does that once
// the box has shrunk.
void KQHotLineViewController::showTextField(bool show) {
    if (!inputContentView || !inputTextField_) return;
    if (show) {
        if (normalContentView_) normalContentView_->setHidden(true);
        inputContentView->setFrame(actionInputRect);
        // The box is the screen's width less 20, so the field has 15 points free on both sides: at
        // 375 it runs from 15 to 340 in a box of 355.
        inputTextField_->setFrame(Rect(15, 0, screen().width - 50, 30));
    } else {
        inputContentView->setFrame(normalInputRect);
        inputTextField_->setFrame(normalInputRect);
    }
}

namespace {

// The keyboard notice's information; a notice without it counts as the
// standard keyboard.
KeyboardInfo keyboardInfo(const Notification& notification) {
    // The pointer form of any_cast gives null for another type instead of throwing, which leads to
    // the fallback below.
    if (const auto* info = std::any_cast<KeyboardInfo>(&notification.object)) return *info;
    KeyboardInfo info;
    info.frameEnd = Keyboard::frame();
    return info;
}

// The page answers only the standard keyboard animation (0.25 s) or none.
bool animationAnswered(float duration) { return duration == 0.25f || duration <= 0; }

}  // namespace

void KQHotLineViewController::keyboardWillShownn(const Notification& notification) {
    if (!textFieldBgView_) return;
    // Puts the bar above the cover as well, so that the field can still be tapped while the cover
    // takes the taps elsewhere.
    view()->bringSubviewToFront(textFieldBgView_.get());
    const KeyboardInfo info = keyboardInfo(notification);
    const float d = static_cast<float>(info.duration);
    if (!animationAnswered(d)) return;
    const double k = info.frameEnd.height();
    const double W = screen().width, H = screen().height, viewHeight = view()->bounds().height();
    std::weak_ptr<KQHotLineViewController> weak = self();
    View::animate(
        d,
        [weak, k, W, H, viewHeight] {
            auto s = weak.lock();
            if (!s) return;
            auto listener = s->h_delegate();
            if (H == 480 && listener) {
                listener->changeViewFrame(Rect(0, -80, W, H));
                // On a screen 480 high the delegate moves the whole page up by 80, so the bar is
                // set 80 lower inside it to end right above the keyboard. With a view of 480 and a
                // keyboard of 216, its bottom is at 344 in the page and 264 on the screen.
                s->textFieldBgView_->setFrame(Rect(0, viewHeight - kInputBarHeight - k + 80, W, kInputBarHeight));
            } else {
                s->textFieldBgView_->setFrame(Rect(0, viewHeight - kInputBarHeight - k, W, kInputBarHeight));
            }
            s->showTextField(true);
        },
        [weak, W, viewHeight](bool finished) {
            auto s = weak.lock();
            if (!s || !s->coverView) return;
            s->coverView->setFrame(Rect(0, 0, W, viewHeight));
            // The cover appears after the slide, and stays hidden if the animation was cut short.
            s->coverView->setHidden(!finished);
        });
}

// Takes the bar back to the bottom but leaves the field in its wide form with its text, so an
// unsent comment can be continued. The return to the pill comes with a successful post.
void KQHotLineViewController::keyboardWillHiddenn(const Notification& notification) {
    if (!textFieldBgView_) return;
    const KeyboardInfo info = keyboardInfo(notification);
    const float d = static_cast<float>(info.duration);
    if (!animationAnswered(d)) return;
    if (coverView) coverView->setHidden(true);
    const double W = screen().width, H = screen().height, viewHeight = view()->bounds().height();
    std::weak_ptr<KQHotLineViewController> weak = self();
    View::animate(d, [weak, W, H, viewHeight] {
        auto s = weak.lock();
        if (!s) return;
        Rect frame = s->textFieldBgView_->frame();
        frame.origin.y = viewHeight - kInputBarHeight;
        s->textFieldBgView_->setFrame(frame);
        auto listener = s->h_delegate();
        if (H == 480 && listener) listener->changeViewFrame(Rect(0, 0, W, H));
    });
}

bool KQHotLineViewController::textFieldShouldReturn(TextField* field) {
    const std::string message = KQUtility::disable_emoji(field ? field->text() : std::string());
    sendMessageRequestWithMessage(message);
    // Done here as well because keyboardWillHiddenn returns early for a duration it does not
    // answer, and the cover would then go on taking the taps.
    if (coverView) coverView->setHidden(true);
    resignInputField();
    return true;
}

void KQHotLineViewController::sendMessageRequestWithMessage(const std::string& message) {
    // Read before the post goes out, since polls may lengthen the list before the answer arrives.
    const std::string cursor = lastCommentId();
    if (!addCommentsHelper) addCommentsHelper = KQHttpHelper::create();
    Json params = Json::object();
    if (KQUtility::isLogined()) {
        // A user whose stored information has no alias sends none.
        const KQUserInfoModel user = KQUtility::user();
        if (user.namesAlias()) params["alias"] = user.alias();
    }
    params["deviceId"] = clientId_;
    params["userId"] = KQUtility::userId();
    params["content"] = message;
    params["bizId"] = model_ ? model_->gameId() : std::string();
    params["commentType"] = "3";
    // A missing team becomes an empty name, so without both teams the text is just " vs ".
    const std::string home = model_ && model_->homeTeam() ? model_->homeTeam()->teamName() : std::string();
    const std::string guest = model_ && model_->guestTeam() ? model_->guestTeam()->teamName() : std::string();
    params["bizName"] = home + " vs " + guest;
    std::weak_ptr<KQHotLineViewController> weak = self();
    addCommentsHelper->send(
        kqop::addComments, params,
        [weak, cursor](bool& confirmed) {
            // An answer that does not confirm the post is reported as a failure, like a request
            // that went wrong.
            if (auto s = weak.lock()) s->postAnswered(confirmed ? PostOutcome::Sent : PostOutcome::Failed, cursor);
        },
        [weak, cursor](const KQApiError& error) {
            if (error.cancelled()) return;  // superseded by a newer post
            auto s = weak.lock();
            if (!s) return;
            // The refusal counts only with its code written as a number.
            const bool refusedWord = error.kind == KQErrorKind::Refused && error.serviceCodeIsNumber &&
                                     error.serviceCode == std::to_string(kRefusedWordCode);
            s->postAnswered(refusedWord ? PostOutcome::RefusedWord : PostOutcome::Failed, cursor);
        });
}

void KQHotLineViewController::postAnswered(PostOutcome outcome, const std::string& cursor) {
    if (outcome == PostOutcome::Sent) {
        toast(view(), kSent);
        // The text is cleared after a success only, so a refused or failed comment stays in the
        // field to be changed or sent again.
        if (inputTextField_) inputTextField_->setText("");
        std::weak_ptr<KQHotLineViewController> weak = self();
        View::animate(
            0.25,
            [weak] {
                if (auto s = weak.lock()) s->showTextField(false);
            },
            [weak](bool) {
                auto s = weak.lock();
                // Waits for the end of the animation, because the pill lies over the box and would
                // hide its shrinking.
                if (s && s->normalContentView_) s->normalContentView_->setHidden(false);
            });
    } else if (outcome == PostOutcome::RefusedWord) {
        toast(view(), kRefusedWord);
    } else {
        toast(view(), kSendFailed);
    }
    postCursor_ = cursor;
    // Whatever the outcome, the list is asked for again and goes to its end, so a user who had
    // scrolled up also sees the comment just posted.
    isNeedScrollToBottom_ = true;
    askAgain();
}
