#pragma once
// The first tab page of the game detail: the game's time, its description
// (three lines, with a button that shows all of it and folds it again), its
// venue, its two teams and its league, in one vertical scroll page built
// once from the record it is given. The venue, team and league rows open
// their screens on the game detail's navigation stack. Every scroll is
// reported to the listener (the game detail, which moves its header).

#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Font;
class Label;
class View;
}  // namespace platform
class KQCompetitionModel;
class KQLeagueModel;
class KQTeamProfileModel;
class Model;

// The introduction page's listener (its i_delegate): the game detail.
class competitonIntroduceDelegate {
public:
    virtual ~competitonIntroduceDelegate() = default;
    virtual void competitionIntroduceScrollWithContentOffSet(platform::Point offset) {}
    virtual void navigateToSubPage() {}
};

class KQCompetitionIntroduceViewController : public KQRootViewController, public platform::ScrollViewDelegate {
public:
    static std::shared_ptr<KQCompetitionIntroduceViewController> initWithCompetitionModel(
        const std::shared_ptr<KQCompetitionModel>& game, double menuHeight);

    void viewDidLoad() override;
    void createIntroduce();
    void createStadiumViewWithStadium(const std::shared_ptr<Model>& stadium);
    void createTeamWithHostTeam(const std::shared_ptr<KQTeamProfileModel>& host,
                                const std::shared_ptr<KQTeamProfileModel>& guest);
    std::shared_ptr<platform::View> createHeaderViewWithTitle(const std::string& title);
    // A separator: black at 0.1 in the frame.
    std::shared_ptr<platform::View> getLineViewWithFrame(const platform::Rect& frame);
    // A title: the text in the font, grey 136.
    std::shared_ptr<platform::Label> createIntroduceTipTitleLabelWithString(const std::string& text,
                                                                            const platform::Rect& frame,
                                                                            const platform::Font& titleFont);
    // A section's tip: the text in grey 136 at size 12.
    std::shared_ptr<platform::Label> getTipLabelWithFrame(const platform::Rect& frame, const std::string& text);
    std::shared_ptr<platform::View> getTeamCellWith(const std::shared_ptr<KQTeamProfileModel>& team, bool isHost,
                                                    double y);
    void createLeagueWith(const std::shared_ptr<KQLeagueModel>& league);
    void setScrollViewContentSizeHeight();
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void showAllContent();
    void pushToStadiumDetail();
    void pushToLeagueDetail();
    void pushToHomeTeamDetail();
    void pushToGuestTeamDetail();
    void pushToTeamDetailWithTeamId(const std::string& teamId);

    std::weak_ptr<competitonIntroduceDelegate> i_delegate;
    std::shared_ptr<platform::ScrollView> myScrollView;

    // The introduction is shown whole (set when its animation ends).
    bool isContentShow() const { return isContentShow_; }
    std::shared_ptr<const platform::View> IntroduceView() const { return IntroduceView_; }
    std::shared_ptr<const platform::Label> contentLabel() const { return contentLabel_; }
    std::shared_ptr<const platform::View> stadiumView() const { return stadiumView_; }
    std::shared_ptr<const platform::View> teamsView() const { return teamsView_; }
    std::shared_ptr<const platform::View> hostTeamView() const { return hostTeamView_; }
    std::shared_ptr<const platform::View> LeagueView() const { return LeagueView_; }
    std::shared_ptr<const platform::View> stadiumCellView() const { return stadiumCellView_; }
    std::shared_ptr<const platform::View> LeagueCellView() const { return LeagueCellView_; }
    // The size of one line of the introduction's text.
    const platform::Size& standardSize() const { return standardSize_; }

private:
    bool isContentShow_ = false;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::View> IntroduceView_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::View> stadiumView_;
    std::shared_ptr<platform::View> teamsView_;
    std::shared_ptr<platform::View> hostTeamView_;
    std::shared_ptr<platform::View> LeagueView_;
    double menuHeight_ = 0;
    std::shared_ptr<platform::View> stadiumCellView_;
    std::shared_ptr<platform::View> LeagueCellView_;
    platform::Size standardSize_;
    std::shared_ptr<platform::Button> showAllButton_;
    double heightOf(const std::shared_ptr<platform::View>& view) const;
    // The navigation stack of the screen hosting the page.
    void push(const std::shared_ptr<platform::ViewController>& screen);
    std::shared_ptr<KQCompetitionModel> dataModel;
    std::shared_ptr<platform::View> competitionTimeView;
    std::shared_ptr<platform::View> IntroduceLineView;
    std::shared_ptr<platform::View> guestTeamView;
};
