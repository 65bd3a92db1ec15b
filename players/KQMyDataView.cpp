/*
 * Fills a view with fixed-position labels and lines, either as a career row with icon and
 * description or as a grid of five figures. The two record builders each prepare five titles and
 * five values in matching order, and createRecordGrid() places them by index. The builders only
 * add subviews, so a second call on the same view lays a new set over the old one.
 */
#include "players/KQMyDataView.h"

#include <cstdio>
#include <cstdlib>

#include "api/models/KQPlayerCareerModel.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

const Color kDataViewLine(0, 0, 0, 0.1);
const Color kDataViewValueGrey(74 / 255.0, 74 / 255.0, 74 / 255.0, 1);
const Color kDataViewTitleGrey(136 / 255.0, 136 / 255.0, 136 / 255.0, 1);
const Color kTextGrey(85 / 255.0, 85 / 255.0, 85 / 255.0, 1);

std::shared_ptr<View> dataViewLine(const Rect& frame) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(kDataViewLine);
    return view;
}

std::string orZero(const std::string& value) { return value.empty() ? "0" : value; }

}  // namespace

// Two series of ids share three pictures, but not in the same order: 103 goes with 2 and 102 with
// 3. Any other id gives "", and the caller then sets no image.
std::string KQMyDataView::careerImageName(long long id) {
    if (id == 1 || id == 101) return "我的战绩-02.png";
    if (id == 2 || id == 103) return "我的战绩-01.png";
    if (id == 3 || id == 102) return "我的战绩-03.png";
    return "";
}

void KQMyDataView::createCareerViewWithModel(const KQPlayerCareerModel& career) {
    const double W = Device::screenSize().width;
    careerLogo_ = std::make_shared<ImageView>(Rect());
    const std::string image = careerImageName(career.careerTemplateId());
    if (!image.empty()) careerLogo_->setImage(Image::named(image));
    addSubview(careerLogo_);
    // Starts at 60, which is the 15 margin, the 30 wide icon and a gap of 15. The width W - 75
    // leaves 15 free at the right: 300 on a 375 wide screen.
    detailLabel_ = std::make_shared<Label>(Rect(60, 15, W - 75, 40));
    detailLabel_->setText(career.careerDesc());
    detailLabel_->setNumberOfLines(2);
    detailLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    detailLabel_->setFont(Font::systemFont(15));
    detailLabel_->setTextColor(kTextGrey);
    addSubview(detailLabel_);
    lineView_ = dataViewLine(Rect(0, 69.5, W, 0.5));
    addSubview(lineView_);
    height_ = 70;
    // Placed last because it is centred on height_: (70 - 30) / 2 puts the icon at 20.
    careerLogo_->setFrame(Rect(15, (height_ - 30) / 2, 30, 30));
}

// The array references accept exactly five entries, so a list of another length doesn't compile.
void KQMyDataView::createRecordGrid(const std::string (&titles)[5], const std::string (&values)[5]) {
    const double W = Device::screenSize().width;
    setBackgroundColor(Color(0, 0, 0, 0.01));
    addSubview(dataViewLine(Rect(W / 2, 10, 0.5, 70)));
    addSubview(dataViewLine(Rect(W / 3, 100, 0.5, 70)));
    addSubview(dataViewLine(Rect(2 * W / 3, 100, 0.5, 70)));
    addSubview(dataViewLine(Rect(10, 90, W - 20, 0.5)));
    const Font valueFont = KQUtility::fontWithName("Miso", 30);
    for (int cell = 0; cell < 5; ++cell) {
        const bool top = cell < 2;
        const double width = top ? W / 2 : W / 3;
        // Cells 0 and 1 share the upper row in halves, cells 2 to 4 the lower row in thirds. On a
        // 375 wide screen cell 3 is 125 wide and starts at (3 - 2) x 125 = 125, between the two
        // lower dividers.
        const double x = (top ? cell : cell - 2) * width;
        const double y = top ? 20 : 110;
        auto value = std::make_shared<Label>(Rect(x, y, width, 30));
        value->setTextAlignment(TextAlignment::Center);
        value->setFont(valueFont);
        value->setTextColor(kDataViewValueGrey);
        value->setText(values[cell]);
        addSubview(value);
        auto title = std::make_shared<Label>(Rect(x, y + 30, width, 25));
        title->setTextAlignment(TextAlignment::Center);
        title->setFont(Font::systemFont(12));
        title->setTextColor(kDataViewTitleGrey);
        title->setText(titles[cell]);
        addSubview(title);
        // The title text itself selects this styling, so renaming the last football title here or
        // in its list alone would turn it off. The basketball grid ends in "助攻" and skips it.
        if (cell == 4 && titles[cell] == "上场时间") {
            // The unit letters small and raised beside the digits.
            AttributedString styled(values[cell]);
            for (const auto& [start, length] : KQPlayerRecordIndexModel::playingTimeUnits(values[cell])) {
                styled.addFont(start, length, Font::systemFont(15));
                styled.addBaselineOffset(start, length, 10);
            }
            value->setAttributedText(styled);
        }
    }
}

void KQMyDataView::createBasketballCareerMaxView(const std::shared_ptr<KQPlayerRecordIndexModel>& record) {
    static const std::string titles[5] = {"胜/负", "场次", "得分", "篮板", "助攻"};
    if (!record) {
        static const std::string none[5] = {"0/0", "0", "0", "0", "0"};
        createRecordGrid(titles, none);
        return;
    }
    // A reference to the caller's record, so the zeros filled in for empty fields and the rounded
    // score stay in the model after the call.
    auto& r = *record;
    r.setScoreAvg(orZero(r.scoreAvg()));
    r.setBackboardAvg(orZero(r.backboardAvg()));
    r.setAssistAvg(orZero(r.assistAvg()));
    r.setWinRondaSum(orZero(r.winRondaSum()));
    r.setLoseRondaSum(orZero(r.loseRondaSum()));
    r.setGoOnSum(orZero(r.goOnSum()));
    char score[64];
    // One decimal for the score only: "12.345" becomes "12.3", and an empty score, already turned
    // into "0", becomes "0.0". atof() gives 0 for text that is no number.
    std::snprintf(score, sizeof score, "%.1f", std::atof(r.scoreAvg().c_str()));
    r.setScoreAvg(score);
    const std::string values[5] = {r.winRondaSum() + "/" + r.loseRondaSum(), r.goOnSum(), r.scoreAvg(),
                                   r.backboardAvg(), r.assistAvg()};
    createRecordGrid(titles, values);
}

void KQMyDataView::createFootballCareerMaxView(const std::shared_ptr<KQPlayerRecordIndexModel>& record) {
    static const std::string titles[5] = {"胜/负", "首发/上场", "总进球", "总射正/总射门", "上场时间"};
    if (!record) {
        static const std::string none[5] = {"0/0", "0/0", "0", "0/0", "00min"};
        createRecordGrid(titles, none);
        return;
    }
    // Only read here, unlike in the basketball builder; the joined pairs and the playing time are
    // built as new strings and the model stays as it was.
    const auto& r = *record;
    const std::string values[5] = {r.winRondaSum() + "/" + r.loseRondaSum(), r.firstGoOnSum() + "/" + r.goOnSum(),
                                   r.goalSum(), r.shootingOnSum() + "/" + r.shootingSum(),
                                   KQPlayerRecordIndexModel::playingTimeText(r.playingTimeSum())};
    createRecordGrid(titles, values);
}
