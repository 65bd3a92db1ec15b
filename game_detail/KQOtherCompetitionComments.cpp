// The comment preview of the sport-"other" page: one section of the newest
// comments with its "热线" header (a tap opens the discussion page), a
// closing spacer row, and, while the game is live, the comment bar at the
// bottom (a tap opens the discussion page with the keyboard).

#include "api/models/KQCommentModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQDetailLook.h"
#include "game_detail/KQOtherCompetitionDetailViewController.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableViewCell.h"
#include "shell/KQShellScreens.h"

using namespace platform;
using kqdetail::makeLabel;
using kqdetail::makeView;
using kqdetail::rgb;

// Replaces the preview's comments, in the order given. Null entries are dropped because the row
// callbacks use a comment without checking it. Before the view is loaded there is no table to
// reload; the array is kept, and the table reads it once it is built.
void KQOtherCompetitionDetailViewController::reloadTableViewWithArray(
    const std::vector<std::shared_ptr<KQCommentModel>>& comments) {
    commensArray.clear();
    for (const auto& c : comments)
        if (c) commensArray.push_back(c);
    if (detailTableView_) detailTableView_->reloadData();
}

// Without comments there is no section at all, so the "热线" header does not show either.
int KQOtherCompetitionDetailViewController::numberOfSectionsInTableView(TableView*) {
    return commensArray.empty() ? 0 : 1;
}

// One row more than there are comments: three comments make four rows, and row 3 is the spacer
// that the height and cell callbacks recognise by its index lying past the array.
int KQOtherCompetitionDetailViewController::numberOfRowsInSection(TableView*, int) {
    return commensArray.empty() ? 0 : static_cast<int>(commensArray.size()) + 1;
}

std::optional<double> KQOtherCompetitionDetailViewController::heightForRowAtIndexPath(TableView*,
                                                                                      const IndexPath& indexPath) {
    // An index past the array, here the spacer row, leaves before the array is read.
    const size_t row = static_cast<size_t>(indexPath.row);
    if (row >= commensArray.size()) return 10.0;
    const double W = Device::screenSize().width;
    // The text is measured over the width less 57 on the left and 15 on the right, 303 points on a
    // 375-point screen. The fonts and sizes used here are set in viewDidLoad before the table is
    // made.
    const double c = KQUtility::getStringSizeWithTextFont(font_15_, W - 57 - 15, commensArray[row]->content()).height;
    // Besides the wrapped text, the row counts one line of the 12-point font, the gaps of 20, 10
    // and 20, and 0.5 for the line. With a 17-point line and a 42-point text that makes 109.5.
    return 20 + size_12_.height + 10 + c + 20 + 0.5;
}

std::optional<double> KQOtherCompetitionDetailViewController::heightForHeaderInSection(TableView*, int) {
    return commensArray.empty() ? 0.0 : 30.0;
}

std::optional<double> KQOtherCompetitionDetailViewController::heightForFooterInSection(TableView*, int) {
    // Too thin to be seen, so the section visibly ends with the spacer row.
    return commensArray.empty() ? 0.0 : 0.0001;
}

// Built anew at each call, so openOrCloseImageView and openOrCloseLabel refer to the header made
// last. The button goes in first, which keeps its highlight behind the lines, title and arrow.
std::shared_ptr<View> KQOtherCompetitionDetailViewController::viewForHeaderInSection(TableView*, int) {
    const double W = Device::screenSize().width;
    auto header = makeView(Rect(0, 0, W, 30), rgb(230, 230, 230));
    auto button = tapButton(Rect(0, 0, W, 30), &KQOtherCompetitionDetailViewController::showAllCommensList);
    button->accessibilityLabel = "热线";
    header->addSubview(button);
    header->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    header->addSubview(KQUtility::getLineWithFrame(Rect(0, 29.5, W, 0.5)));
    header->addSubview(createIntroduceTipTitleLabelWithString("热线", Rect(15, 0, 80, 30), font_12_));
    openOrCloseImageView = std::make_shared<ImageView>(Rect(W - 30, 7, 15, 15));
    openOrCloseImageView->setImage(Image::named("arrow_downward"));
    header->addSubview(openOrCloseImageView);
    openOrCloseLabel = makeLabel(Rect(W - 75, 0, 40, 30), "展开", font_12_, rgb(136, 136, 136), TextAlignment::Right);
    header->addSubview(openOrCloseLabel);
    return header;
}

std::shared_ptr<TableViewCell> KQOtherCompetitionDetailViewController::cellForRowAtIndexPath(
    TableView* tableView, const IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    const double W = Device::screenSize().width;
    if (row >= commensArray.size()) {
        auto cell = tableView->dequeueReusableCell("lastCell");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "lastCell");
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->contentView()->setBackgroundColor(rgb(238, 238, 238));
        return cell;
    }
    const auto& comment = commensArray[row];
    std::shared_ptr<TableViewCell> cell;
    std::shared_ptr<View> line;
    // The slot's maker supplies the row and its separator line. If the slot is empty, or the maker
    // returns no cell, the plain row below takes over, and without a line the frame adjustment is
    // skipped.
    if (auto& maker = KQShellScreens::commentRow()) {
        auto made = maker(comment, indexPath);
        cell = made.cell;
        line = made.lineView;
    }
    if (!cell) {
        // No comment row while its slot is empty: the text on a plain row.
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "commentCell");
        cell->textLabel()->setText(comment->content());
    }
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(rgb(240, 240, 240));
    if (line) {
        // The last comment's line runs across the whole width to close the list, the others start
        // 15 points in: on a 375-point screen 0 to 375 against 15 to 375.
        const bool last = row + 1 == commensArray.size();
        Rect f = line->frame();
        line->setFrame(Rect(last ? 0 : 15, f.y(), last ? W : W - 15, f.height()));
    }
    return cell;
}

// Called after the table is in the view, so the bar lies over it. Its height of 50 matches the
// bottom inset that createMainTableView gives a live game's table; change both together, or the
// bar covers the last rows.
void KQOtherCompetitionDetailViewController::createTextField() {
    const double W = Device::screenSize().width;
    // The side margin scales with the screen: at 375 points it is 107, leaving a field 161 wide.
    const double a = W / 375 * 107;
    normalTipRect_ = Rect(a, 10, W - 2 * a, 30);
    const Color bar(0.18, 0.18, 0.18, 1);
    textFieldBgView_ = makeView(Rect(0, view()->frame().height() - 50, W, 50), bar);
    view()->addSubview(textFieldBgView_);
    normalContentView_ = makeView(normalTipRect_, bar);
    normalContentView_->layer()->setBorderColor(rgb(136, 136, 136));
    normalContentView_->layer()->setBorderWidth(0.5);
    normalContentView_->layer()->setCornerRadius(15);
    textFieldBgView_->addSubview(normalContentView_);
    const Font f = KQUtility::fontWithName("PingFangSC-Light", 12);
    const double tw = KQUtility::getStringSizeWithTextFont(f, W, "我也来评论").width;
    // Centres icon and text as one group, counting 10 for the icon, 7.5 for the gap and the text's
    // own width. In a 161-point field with a 60-point text, x is 41.75 and the text runs from
    // 59.25 to 119.25, leaving 41.75 on the right as well.
    const double x = (normalTipRect_.width() - 10 - tw - 7.5) / 2;
    auto icon = std::make_shared<ImageView>(Rect(x, 10, 12.5, 10));
    icon->setImage(Image::named("ico_talk.png"));
    normalContentView_->addSubview(icon);
    normalContentView_->addSubview(
        makeLabel(Rect(x + 10 + 7.5, 0, tw, 30), "我也来评论", f, Color::white(), TextAlignment::Center));
    // Laid over the icon and the text so that it receives the tap. It asks for no highlight, since
    // the light grey highlight image would cover them on the dark bar.
    auto button = tapButton(Rect(2, 0, normalTipRect_.width() - 4, 30),
                            &KQOtherCompetitionDetailViewController::startInput, false);
    button->accessibilityLabel = "我也来评论";
    normalContentView_->addSubview(button);
}
