#pragma once
// The venue's introduction, the first page of the venue screen: the
// address (a long press copies it), the telephone (a tap offers to call a
// number), the sports, the opening hours (the first entry, all after a tap
// on the arrow), the features as a grid of icons and texts, and the
// description cut to three lines with an arrow that shows it in full. A box
// whose data is missing takes no room. The page starts under the venue
// screen's header and reports its scrolling and the venue data it received.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Label;
class WebView;
}  // namespace platform
class KQBusinessHourModel;
class KQHttpHelper;
class KQStadiumInfoModel;
class Model;
class UICopyLabel;

// The venue screen's side of the introduction; both optional.
class IntroduceDelegate {
public:
    virtual ~IntroduceDelegate() = default;
    virtual void introduceScrollViewScrollWithContentOffSet(platform::Point offset) {}
    // The venue's record as the introduction read it.
    virtual void requestFinishedWithResult(const std::shared_ptr<Model>& result) {}
};

class KQStadiumIntroduceViewController : public KQRootViewController,
                                         public platform::ScrollViewDelegate,
                                         public platform::AlertViewDelegate {
public:
    static constexpr int kFirstHourTag = 300;
    static constexpr int kHourTagBase = 400;

    static std::shared_ptr<KQStadiumIntroduceViewController> initWithStadiumId(const std::string& stadiumId,
                                                                               double headerHeight);

    // ---- Texts of the page -----------------------------------------------------------
    // One opening-hours line ("周一 09:00 - 22:00"); nothing for an entry
    // without its three texts or with a time without ":".
    static std::optional<std::string> getOpenTimeWith(const KQBusinessHourModel& entry);
    // The sport names of "a,b,..." from the sport-type table, joined by "、";
    // empty codes and codes the table lacks are left out.
    static std::string sportNames(const std::string& sportType, const platform::Json& table);
    // The icon of a feature text; nothing for a text outside the table.
    static std::optional<std::string> featureIcon(const std::string& feature);
    // The "tel:" address of the whole telephone text as it stands, escaped
    // (an extension, two numbers or words stay in the address, and cannot
    // change it); empty for an empty text.
    static std::string telAddress(const std::string& phone);
    // A cell of the feature grid: the icon `imageName` (none when empty) at
    // its left, as high as the cell, and `title` after it in one line.
    static std::shared_ptr<platform::View> createSepcialWithFrame(const platform::Rect& frame, const std::string& title,
                                                                  const std::string& imageName);

    void viewDidLoad() override;
    void ReStartRequest() override;

    void startRequest();
    void creatView(const std::shared_ptr<Model>& venue);
    void changeFrame();
    void showAllContent();
    void clickCallPhone();
    void GiveCallWithPhoneNum(const std::string& phone);
    double stadiumIntroduceHeight() const;
    void changScrollViewContentSize();

    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;

    // Whether an introduction with anything in it is on show.
    bool hasStadiumInfo() const;

    // Set by the venue screen.
    std::weak_ptr<IntroduceDelegate> i_delegate;
    // The venue's record as the introduction read it (the venue benchmark
    // waits on it).
    std::shared_ptr<Model> model;
    // Made when the view loads; the venue run test lays a page out on one
    // of its own.
    std::shared_ptr<platform::ScrollView> mainScrollView;

    double headerHeight() const { return headerHeight_; }
    std::shared_ptr<const platform::View> headView() const { return headView_; }
    std::shared_ptr<const platform::View> footView() const { return footView_; }
    std::shared_ptr<const platform::View> addressView() const { return addressView_; }
    std::shared_ptr<const UICopyLabel> addressLabel() const { return addressLabel_; }
    std::shared_ptr<const platform::View> phoneView() const { return phoneView_; }
    std::shared_ptr<const platform::Label> phoneLabel() const { return phoneLabel_; }
    std::shared_ptr<const platform::View> sportView() const { return sportView_; }
    std::shared_ptr<const platform::Label> sportLabel() const { return sportLabel_; }
    std::shared_ptr<const platform::View> workTimeView() const { return workTimeView_; }
    std::shared_ptr<const platform::Button> workTimeArrow() const { return workTimeArrow_; }
    std::shared_ptr<const platform::View> featureTitleView() const { return featureTitleView_; }
    std::shared_ptr<const platform::View> featureGridView() const { return featureGridView_; }
    std::shared_ptr<const platform::View> stadiumBriefView() const { return stadiumBriefView_; }
    std::shared_ptr<const platform::Label> contentLabel() const { return contentLabel_; }
    std::shared_ptr<const platform::Button> contentArrow() const { return contentArrow_; }
    platform::Size commentSize() const { return commentSize_; }
    platform::Size partTowTitleSize() const { return partTowTitleSize_; }
    bool isChangeHourView() const { return isChangeHourView_; }
    bool isContentShow() const { return isContentShow_; }
    std::shared_ptr<const KQStadiumInfoModel> stadiumInfoDic() const { return stadiumInfoDic_; }
    std::shared_ptr<const platform::WebView> callWebView() const { return callWebView_; }

private:
    std::shared_ptr<KQStadiumIntroduceViewController> self();
    platform::Rect tipFrame() const;
    void handleInfo(std::shared_ptr<KQStadiumInfoModel> info);
    void handleFailure(const KQApiError& error);
    double descriptionHeight() const;
    // The title of a box ("地址", "电话", ...), as wide and high as "支持项目".
    std::shared_ptr<platform::Label> createTitleLabelWithTitle(const std::string& title);
    // The parts of the page, built by creatView in this order.
    void creatAddressView();
    void creatPhoneView();
    void creatSportView();
    void creatWorkTimeView();
    void creatFeatureViews();
    void creatBriefView();

    std::string stadiumId_;
    double headerHeight_ = 0;
    std::shared_ptr<KQHttpHelper> stadiumInfoHelper_;
    std::string clientId_;
    // The introduction of the last answer with code "0"; an empty one from
    // the view's loading until then.
    std::shared_ptr<KQStadiumInfoModel> stadiumInfoDic_;
    // Places calls: made without a size on the first call, then kept.
    std::shared_ptr<platform::WebView> callWebView_;
    std::shared_ptr<platform::View> subContentView_;
    std::shared_ptr<platform::View> headView_;
    std::shared_ptr<platform::View> footView_;
    std::shared_ptr<platform::View> addressView_;
    std::shared_ptr<UICopyLabel> addressLabel_;
    std::shared_ptr<platform::View> phoneView_;
    std::shared_ptr<platform::Label> phoneLabel_;
    std::shared_ptr<platform::View> sportView_;
    std::shared_ptr<platform::Label> sportLabel_;
    std::shared_ptr<platform::View> workTimeView_;
    std::shared_ptr<platform::View> workTimeDownLine_;
    std::shared_ptr<platform::Button> workTimeArrow_;
    std::shared_ptr<platform::View> featureTitleView_;
    std::shared_ptr<platform::View> featureGridView_;
    std::shared_ptr<platform::View> stadiumBriefView_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Button> contentArrow_;
    std::shared_ptr<platform::View> stadiumInfoDownLine_;
    std::shared_ptr<platform::AlertView> callAlert_;
    platform::Size commentSize_;
    platform::Size partTowTitleSize_;
    double left_ = 0;
    double contentMaxWidth_ = 0;
    bool isChangeHourView_ = false;
    bool isContentShow_ = false;
    // The opening-hours entries shown (the valid ones, in order).
    std::vector<std::string> hourLines_;
};
