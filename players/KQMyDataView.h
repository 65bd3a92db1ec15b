#pragma once
// The own record page's career blocks: a milestone entry (icon, text and a
// bottom line, 70 high) or the five-cell career record of one sport
// (basketball: wins/losses, games, points, rebounds, assists; football:
// wins/losses, starts/games, goals, shots on target/shots, playing time).
// The owner creates the view and calls exactly one builder.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform
class KQPlayerCareerModel;
class KQPlayerRecordIndexModel;

class KQMyDataView : public platform::View {
public:
    using View::View;

    void createCareerViewWithModel(const KQPlayerCareerModel& career);
    // Absent figures of the record are set to "0" in it, and its "scoreAvg"
    // is kept with one decimal.
    void createBasketballCareerMaxView(const std::shared_ptr<KQPlayerRecordIndexModel>& record);
    void createFootballCareerMaxView(const std::shared_ptr<KQPlayerRecordIndexModel>& record);

    // The milestone icon of a template id ("" for none).
    static std::string careerImageName(long long careerTemplateId);

    std::string typeName() const override { return "KQMyDataView"; }

    // The height the view needs, known once it is made.
    double height() const { return height_; }

    std::shared_ptr<const platform::ImageView> careerLogo() const { return careerLogo_; }
    std::shared_ptr<const platform::Label> detailLabel() const { return detailLabel_; }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }

private:
    void createRecordGrid(const std::string (&titles)[5], const std::string (&values)[5]);

    std::shared_ptr<platform::ImageView> careerLogo_;
    std::shared_ptr<platform::Label> detailLabel_;
    std::shared_ptr<platform::View> lineView_;
    double height_ = 0;
};
