#include "cache/KQCacheVideoTableViewCell.h"

#include "api/models/KQCachedFileModel.h"
#include "api/models/KQFileCacheModel.h"
#include "cache/KQCacheSizeText.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "rows/replay/KQVideoTexts.h"

using platform::Color;
using platform::Rect;

namespace {

const Color kPanel = Color::rgb(235, 235, 235);
const Color kTitle = Color::rgb(51, 51, 51);
const Color kCaption = Color::rgb(136, 136, 136);
const Color kFailed = Color::rgb(255, 60, 60);

std::string megabytes(double value) { return kqcache::sizeText(value); }

std::string writtenOfTotal(double written, double total) {
    return kqcache::sizeText(written) + "/" + kqcache::sizeText(total);
}

}  // namespace

std::shared_ptr<KQCacheVideoTableViewCell> KQCacheVideoTableViewCell::initWithStyle(platform::TableViewCellStyle style,
                                                                                    const std::string& reuseIdentifier,
                                                                                    bool isEditing) {
    auto cell = std::make_shared<KQCacheVideoTableViewCell>(style, reuseIdentifier, isEditing);
    std::weak_ptr<KQCacheVideoTableViewCell> weak = cell;
    cell->progressObserver_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        "KQ_CacheVideoProgressKey", nullptr, [weak](const platform::Notification& n) {
            if (auto me = weak.lock()) me->updateDownloadProgress(n);
        }));
    return cell;
}

KQCacheVideoTableViewCell::KQCacheVideoTableViewCell(platform::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier, bool editing)
    : platform::TableViewCell(style, reuseIdentifier), isEditing(editing) {}

KQCacheVideoTableViewCell::~KQCacheVideoTableViewCell() = default;

double KQCacheVideoTableViewCell::rowHeight() { return 114 * platform::Device::screenSize().width / 375; }

std::string KQCacheVideoTableViewCell::getVideoTime(const std::string& day) {
    return kqvideo::videoDayText(day).value_or("");
}

void KQCacheVideoTableViewCell::removeContentView() {
    if (bgView) bgView->removeFromSuperview();
    auto subviews = contentView()->subviews();
    for (const auto& sub : subviews) sub->removeFromSuperview();
    progressView.reset();
    startPauseButton.reset();
    tipDownloadLabel.reset();
}

void KQCacheVideoTableViewCell::creatContentView(const std::shared_ptr<KQCachedFileModel>& entry) {
    const double W = platform::Device::screenSize().width;
    const double s = W / 375;
    const double height = 114 * s;
    removeContentView();
    if (!entry) return;
    cachedFileModel = entry;
    // Always the entry's own size (a reused row never shows the size of the
    // entry it showed before).
    fileTotalSize = entry->fileTotalSize();
    currentProgress = entry->downloadProgress();

    auto selected = std::make_shared<platform::View>(Rect(0, 0, W, height));
    selected->setBackgroundColor(kPanel);
    setSelectedBackgroundView(selected);

    deleteButton = std::make_shared<platform::ImageView>(Rect(15 * s, (height - 52) / 2, 52, 52));
    deleteButton->setImage(platform::Image::named("选择1.png"));
    contentView()->addSubview(deleteButton);

    bgView = std::make_shared<platform::View>(Rect(0, 0, W, height));
    bgView->setBackgroundColor(kPanel);

    contentImageView = std::make_shared<platform::ImageView>(Rect(15 * s, 15 * s, 150 * s, 84 * s));
    contentImageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    contentImageView->setClipsToBounds(true);
    bgView->addSubview(contentImageView);
    if (auto local = KQUtility::cacheVideoSnapshotLocalPathBy(entry->videoId())) {
        kqvideo::showThumbnail(contentImageView, *local, "加载中小图", "加载失败小图");
    } else {
        KQUtility::setImageForImageView(contentImageView, entry->screenshotUrl(), "加载中小图", "加载失败小图");
    }

    const std::string kind = entry->makeType() == "2" ? entry->cutVideoType() : entry->manualVideoType();
    const std::string title = (kind.empty() ? "" : "[" + kind + "] ") + entry->videoTitle();
    const auto font15 = KQUtility::fontWithName("PingFangSC-Light", 15);
    const double maxWidth = W - 195 * s;
    auto measured = KQUtility::getStringSizeWithTextFont(font15, maxWidth, title);
    auto oneLine = KQUtility::getStringSizeWithTextFont(font15, maxWidth, "标准一行高度");
    const double titleX = contentImageView->frame().maxX() + 15 * s;
    contentLabel = std::make_shared<platform::Label>(
        Rect(titleX, 15 * s, measured.width, std::min(measured.height, 2 * oneLine.height)));
    contentLabel->setFont(font15);
    contentLabel->setTextAlignment(platform::TextAlignment::Left);
    contentLabel->setNumberOfLines(2);
    contentLabel->setTextColor(kTitle);
    contentLabel->setText(title);
    bgView->addSubview(contentLabel);

    constructDownloadButtons(entry, contentImageView);

    contentView()->addSubview(bgView);
    contentView()->addSubview(KQUtility::getLineWithFrame(Rect(0, height - 0.5, W, 0.5)));
    auto frame = bgView->frame();
    frame.origin.x = isEditing ? 15 * s + 52 : 0;
    bgView->setFrame(frame);
}

std::shared_ptr<platform::Label> KQCacheVideoTableViewCell::addOneLabel(
    const std::string& text, const platform::Font& font, Color color, const Rect& frame,
    const std::shared_ptr<platform::View>& superView) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    superView->addSubview(label);
    if (tipDownloadLabel) tipDownloadLabel->removeFromSuperview();
    tipDownloadLabel = label;
    return label;
}

void KQCacheVideoTableViewCell::constructDownloadButtons(const std::shared_ptr<KQCachedFileModel>& entry,
                                                         const std::shared_ptr<platform::View>& frontView) {
    const double W = platform::Device::screenSize().width;
    const double s = W / 375;
    const auto font12 = KQUtility::fontWithName("PingFangSC-Light", 12);
    const auto line = KQUtility::getStringSizeWithTextFont(font12, 200, "等待下载");
    const double x0 = frontView->frame().maxX() + 15 * s;
    const Rect barFrame(x0, 92.5 * s, W - x0 - 15 * s, 3);
    const Rect buttonFrame(W - 44 - 15 * s + 12, 53 * s, 44, 44);
    const Rect stateFrame(x0, 71 * s, 100, line.height);
    switch (entry->downStatus()) {
        case 1:
            setupProgress(barFrame, currentProgress);
            addOneLabel(megabytes(fileTotalSize), font12, kCaption, stateFrame, bgView);
            break;
        case 2:
            setupProgress(barFrame, currentProgress);
            addOneLabel(writtenOfTotal(entry->fileWrittenSize(), entry->fileTotalSize()), font12, kCaption, stateFrame,
                        bgView);
            setupStartPauseButton(buttonFrame, entry);
            break;
        case 3:
            setupProgress(barFrame, currentProgress);
            addOneLabel("下载暂停", font12, kCaption, stateFrame, bgView);
            setupStartPauseButton(buttonFrame, entry);
            break;
        case 4:
            addOneLabel("下载失败", font12, kFailed, stateFrame, bgView);
            setupStartPauseButton(buttonFrame, entry);
            break;
        case 5: {
            addOneLabel(megabytes(fileTotalSize), font12, kCaption, Rect(x0, 82.5 * s, line.width, line.height),
                        bgView);
            const std::string& time = entry->videoTime();
            const std::string day = getVideoTime(time.substr(0, time.find(' ')));
            auto size = KQUtility::getStringSizeWithTextFont(font12, W, day);
            auto dateLabel = std::make_shared<platform::Label>(
                Rect(W - 15 * s - size.width, 82.5 * s, size.width, size.height));
            dateLabel->setText(day);
            dateLabel->setFont(font12);
            dateLabel->setTextColor(kCaption);
            dateLabel->setTextAlignment(platform::TextAlignment::Right);
            bgView->addSubview(dateLabel);
            break;
        }
        default: break;
    }
}

void KQCacheVideoTableViewCell::setupProgress(const Rect& frame, double progress) {
    progressView = std::make_shared<platform::ProgressView>(frame);
    progressView->progressTintColor = Color::red();
    progressView->setProgress(progress);
    bgView->addSubview(progressView);
}

void KQCacheVideoTableViewCell::setupStartPauseButton(const Rect& frame,
                                                      const std::shared_ptr<KQCachedFileModel>& entry) {
    if (startPauseButton) {
        startPauseButton->removeFromSuperview();
        startPauseButton.reset();
    }
    startPauseButton = std::make_shared<platform::Button>(frame);
    std::weak_ptr<KQCacheVideoTableViewCell> weak = std::static_pointer_cast<KQCacheVideoTableViewCell>(
        shared_from_this());
    startPauseButton->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto me = weak.lock()) me->startPauseButtonClick();
        },
        platform::ControlEventTouchDown);
    startPauseButton->setImageEdgeInsets(platform::EdgeInsets(6, 6, 6, 6));
    std::string image;
    if (entry->downStatus() == 2) image = isEditing ? kPauseEditingImage : kPauseImage;
    else if (entry->downStatus() == 3 || entry->downStatus() == 4)
        image = isEditing ? kDownloadEditingImage : kDownloadImage;
    if (!image.empty()) startPauseButton->setImage(platform::Image::named(image));
    bgView->addSubview(startPauseButton);
}

void KQCacheVideoTableViewCell::deleteCell(bool selected) {
    if (deleteButton) deleteButton->setImage(platform::Image::named(selected ? "选择2.png" : "选择1.png"));
}

void KQCacheVideoTableViewCell::startPauseButtonClick() {
    if (!cachedFileModel) return;
    if (auto listener = delegate.lock()) {
        listener->startPauseDownload(*this, cachedFileModel->videoId(), cachedFileModel->downStatus() == 2);
    }
}

void KQCacheVideoTableViewCell::updateDownloadProgress(const platform::Notification& notification) {
    if (!cachedFileModel) return;
    auto record = std::any_cast<std::shared_ptr<KQFileCacheModel>>(&notification.object);
    if (!record || !*record) return;
    const auto& report = **record;
    if (report.fileId() != cachedFileModel->videoId() || report.downStatus() != 2) return;
    if (progressView) {
        if (report.downloadProgress() > currentProgress) {
            progressView->setProgress(report.downloadProgress());
            currentProgress = report.downloadProgress();
        }
        if (auto listener = delegate.lock()) {
            auto entry = std::make_shared<KQCachedFileModel>();
            entry->setDownStatus(2);
            entry->setFileWrittenSize(report.fileWrittenSize());
            entry->setFileTotalSize(report.fileTotalSize());
            entry->setVideoId(report.fileId());
            entry->setDownloadProgress(report.downloadProgress());
            listener->downloadPresss(*this, entry, report.downloadProgress());
        }
    }
    if (tipDownloadLabel) tipDownloadLabel->setText(writtenOfTotal(report.fileWrittenSize(), report.fileTotalSize()));
}
