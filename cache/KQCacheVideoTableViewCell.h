#pragma once
// One row of the two cache lists: the video's still picture, its title with
// the kind before it, and a status area by download state (1 waiting,
// 2 downloading, 3 paused, 4 failed, 5 finished): sizes, a progress bar, the
// state text, the date and the start/pause button. In editing mode the front
// part slides right and uncovers the selection mark. The row follows the
// progress notices of its own video and passes them to its delegate.

#include <memory>
#include <string>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Font;
class ImageView;
class Label;
class ProgressView;
}  // namespace platform
class KQCachedFileModel;
class KQCacheVideoTableViewCell;

class KQCacheVideoTableViewCellDelegate {
public:
    virtual ~KQCacheVideoTableViewCellDelegate() = default;
    virtual void downloadPresss(KQCacheVideoTableViewCell& cell, const std::shared_ptr<KQCachedFileModel>& report,
                                double progress) = 0;
    virtual void startPauseDownload(KQCacheVideoTableViewCell& cell, const std::string& fileId, bool pause) = 0;
};

class KQCacheVideoTableViewCell : public platform::TableViewCell {
public:
    static constexpr const char* kPauseImage = "我的-本地视频-暂停.png";
    static constexpr const char* kDownloadImage = "我的-本地视频-下载.png";
    static constexpr const char* kPauseEditingImage = "我的-本地视频-暂停2.png";
    static constexpr const char* kDownloadEditingImage = "我的-本地视频-下载2.png";

    static std::shared_ptr<KQCacheVideoTableViewCell> initWithStyle(platform::TableViewCellStyle style,
                                                                    const std::string& reuseIdentifier, bool isEditing);
    KQCacheVideoTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier, bool isEditing);
    ~KQCacheVideoTableViewCell() override;

    // Rebuilds the whole row for the entry.
    void creatContentView(const std::shared_ptr<KQCachedFileModel>& entry);
    // The selection mark: "选择2.png" when selected, else "选择1.png".
    void deleteCell(bool selected);
    void removeContentView();
    void updateDownloadProgress(const platform::Notification& notification);
    void startPauseButtonClick();
    // "M月d日" for a day of this year, "yyyy年M月d日" otherwise; "" for none.
    static std::string getVideoTime(const std::string& day);
    // The row's height for the screen's width.
    static double rowHeight();

    // The row for a list entry: rebuilt in the list's editing state, with
    // its selection mark.
    void showEntry(const std::shared_ptr<KQCachedFileModel>& entry, bool editing, bool selected);
    // Whether the selection mark is on.
    bool hasSelected() const { return hasSelected_; }

    // Set by the list that shows the row.
    std::weak_ptr<KQCacheVideoTableViewCellDelegate> delegate;

    std::shared_ptr<const platform::ImageView> deleteButton() const { return deleteButton_; }
    std::shared_ptr<const platform::View> bgView() const { return bgView_; }
    std::shared_ptr<const platform::ProgressView> progressView() const { return progressView_; }
    std::shared_ptr<const platform::Button> startPauseButton() const { return startPauseButton_; }
    std::shared_ptr<const platform::Label> tipDownloadLabel() const { return tipDownloadLabel_; }

private:
    void constructDownloadButtons(const std::shared_ptr<KQCachedFileModel>& entry,
                                  const std::shared_ptr<platform::View>& frontView);
    void setupProgress(const platform::Rect& frame, double progress);
    void setupStartPauseButton(const platform::Rect& frame, const std::shared_ptr<KQCachedFileModel>& entry);
    std::shared_ptr<platform::Label> addOneLabel(const std::string& text, const platform::Font& font,
                                                 platform::Color color, const platform::Rect& frame,
                                                 const std::shared_ptr<platform::View>& superView);

    bool hasSelected_ = false;
    bool isEditing_ = false;
    std::shared_ptr<platform::ImageView> deleteButton_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::ImageView> contentImageView_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::ProgressView> progressView_;
    std::shared_ptr<platform::Button> startPauseButton_;
    std::shared_ptr<KQCachedFileModel> cachedFileModel_;
    double fileTotalSize_ = 0;
    double currentProgress_ = 0;
    std::shared_ptr<platform::Label> tipDownloadLabel_;
    platform::ObserverToken progressObserver_;
};
