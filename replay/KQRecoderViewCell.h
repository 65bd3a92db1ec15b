#pragma once
// One row of the replay player's related-video list: the video's title line
// with its icon, then one line per clip of the video. The row of the video
// playing now, and the clip line of that id, are drawn in red.

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/TableViewCell.h"

class KQVideoClipModel;
class Model;

// Row to list: the tapped title line (with the row's video) or clip line.
class playVideoDelegate {
public:
    virtual ~playVideoDelegate() = default;
    virtual void clickPlayVideo(const std::shared_ptr<Model>& model, int tag) = 0;
    virtual void clickPlayCutVideo(const std::shared_ptr<KQVideoClipModel>& clip, int tag) = 0;
};

class KQRecoderViewCell : public platform::TableViewCell {
public:
    static constexpr int kIconTag = 10207;
    static constexpr int kTitleTag = 1700;
    static constexpr int kClipTag = 850;
    static constexpr int kClipLineTag = 900;
    static constexpr int kTitleLineTag = 90;

    // Taps on its lines go to `delegate` (the list).
    KQRecoderViewCell(platform::TableViewCellStyle style, const std::string& identifier,
                      std::weak_ptr<playVideoDelegate> delegate = {});

    // 44.5 points for the title line and each clip line.
    static double heightFor(const Model* model);

    void creatView(const std::shared_ptr<Model>& model, const platform::Json& buttonId);
    void removeView();
    void playVideo(const platform::View& sender);
    void nextRecored(const platform::View& sender);

    // The video the row shows.
    const std::shared_ptr<Model>& model() const { return model_; }

private:
    std::shared_ptr<Model> model_;
    // The icon the last build put in (a new build replaces it).
    std::shared_ptr<platform::View> icon_;
    std::weak_ptr<playVideoDelegate> videoDelegate_;
    // Clip lines are kept by the row itself, so a reused row removes exactly
    // what it built, whatever the number of clips.
    std::vector<std::shared_ptr<platform::View>> built_;
};
