/*
 * Draws one cached video as a table row and keeps its download figures current. showEntry is the
 * entry point for a list: it stores the editing state, throws the old views away, builds new ones
 * for the entry and then applies the selection mark. The status area is chosen from the entry's
 * download state during that rebuild. Afterwards two events reach the row: progress notices, which
 * move the bar and rewrite the size text, and presses on the start/pause button. Both are passed
 * on through a weakly held delegate, so they end quietly when the list is gone.
 */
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
#include "widgets/WidgetSupport.h"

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

// Rows should be made here and not by the bare constructor: the progress subscription needs a weak
// pointer to a row that is already shared, which a constructor cannot supply. A row made without
// it draws normally but gets no progress notices.
std::shared_ptr<KQCacheVideoTableViewCell> KQCacheVideoTableViewCell::initWithStyle(platform::TableViewCellStyle style,
                                                                                    const std::string& reuseIdentifier,
                                                                                    bool isEditing) {
    auto cell = std::make_shared<KQCacheVideoTableViewCell>(style, reuseIdentifier, isEditing);
    std::weak_ptr<KQCacheVideoTableViewCell> weak = cell;
    // The handler holds the row weakly, so the subscription does not keep a discarded row alive; a
    // notice that comes after its end finds no row and does nothing.
    cell->progressObserver_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        "KQ_CacheVideoProgressKey", nullptr, [weak](const platform::Notification& n) {
            if (auto me = weak.lock()) me->updateDownloadProgress(n);
        }));
    return cell;
}

KQCacheVideoTableViewCell::KQCacheVideoTableViewCell(platform::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier, bool editing)
    : platform::TableViewCell(style, reuseIdentifier), isEditing_(editing) {}

KQCacheVideoTableViewCell::~KQCacheVideoTableViewCell() = default;

// Scales a 114 point row from a 375 point wide screen, so 750 gives 228. creatContentView works
// out the same height for itself, and the two formulas have to change together.
double KQCacheVideoTableViewCell::rowHeight() { return 114 * platform::Device::screenSize().width / 375; }

std::string KQCacheVideoTableViewCell::getVideoTime(const std::string& day) {
    return kqvideo::videoDayText(day).value_or("");
}

// Clears the row for a rebuild. The three status views are also reset because later code tests
// them for null: a leftover progress bar or label would still be updated by notices though the new
// state has none.
void KQCacheVideoTableViewCell::removeContentView() {
    if (bgView_) bgView_->removeFromSuperview();
    // This local list is a copy, so taking views out of their parent does not disturb the loop.
    auto subviews = contentView()->subviews();
    for (const auto& sub : subviews) sub->removeFromSuperview();
    progressView_.reset();
    startPauseButton_.reset();
    tipDownloadLabel_.reset();
}

void KQCacheVideoTableViewCell::creatContentView(const std::shared_ptr<KQCachedFileModel>& entry) {
    const double W = platform::Device::screenSize().width;
    const double s = W / 375;
    const double height = 114 * s;
    // Clearing comes before the null test, so a null entry leaves an empty row and not the picture
    // of the previous video.
    removeContentView();
    if (!entry) return;
    cachedFileModel_ = entry;
    // Always the entry's own size (a reused row never shows the size of the
    // entry it showed before).
    fileTotalSize_ = entry->fileTotalSize();
    // Starting point for the bar and the mark that later notices must exceed to move it.
    currentProgress_ = entry->downloadProgress();

    auto selected = std::make_shared<platform::View>(Rect(0, 0, W, height));
    selected->setBackgroundColor(kPanel);
    setSelectedBackgroundView(selected);

    // Added before bgView_, so the front part lies over the mark and hides it until editing shifts
    // bgView_ to the right.
    deleteButton_ = std::make_shared<platform::ImageView>(Rect(15 * s, (height - 52) / 2, 52, 52));
    deleteButton_->setImage(platform::Image::named("选择1.png"));
    contentView()->addSubview(deleteButton_);

    bgView_ = std::make_shared<platform::View>(Rect(0, 0, W, height));
    bgView_->setBackgroundColor(kPanel);

    contentImageView_ = std::make_shared<platform::ImageView>(Rect(15 * s, 15 * s, 150 * s, 84 * s));
    contentImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    contentImageView_->setClipsToBounds(true);
    bgView_->addSubview(contentImageView_);
    // A snapshot stored on the device is preferred; the screenshot address is used only when there
    // is none.
    if (auto local = KQUtility::cacheVideoSnapshotLocalPathBy(entry->videoId())) {
        kqvideo::showThumbnail(contentImageView_, *local, "加载中小图", "加载失败小图");
    } else {
        KQUtility::setImageForImageView(contentImageView_, entry->screenshotUrl(), "加载中小图", "加载失败小图");
    }

    // The make type picks which field names the kind. An empty kind leaves out the brackets too,
    // so the title stands alone; otherwise kind "A" and title "B" give "[A] B".
    const std::string kind = entry->makeType() == "2" ? entry->cutVideoType() : entry->manualVideoType();
    const std::string title = (kind.empty() ? "" : "[" + kind + "] ") + entry->videoTitle();
    const auto font15 = KQUtility::fontWithName("PingFangSC-Light", 15);
    // 195 is the left margin 15, the picture 150, the gap 15 and the right margin 15; on a 375
    // point screen 180 remain for the title.
    const double maxWidth = W - 195 * s;
    auto measured = KQUtility::getStringSizeWithTextFont(font15, maxWidth, title);
    // Measures a sample text to learn the height of one line. The label is then as tall as its
    // title needs, but no taller than two lines.
    auto oneLine = KQUtility::getStringSizeWithTextFont(font15, maxWidth, "标准一行高度");
    const double titleX = contentImageView_->frame().maxX() + 15 * s;
    contentLabel_ = std::make_shared<platform::Label>(
        Rect(titleX, 15 * s, measured.width, std::min(measured.height, 2 * oneLine.height)));
    contentLabel_->setFont(font15);
    contentLabel_->setTextAlignment(platform::TextAlignment::Left);
    contentLabel_->setNumberOfLines(2);
    contentLabel_->setTextColor(kTitle);
    contentLabel_->setText(title);
    bgView_->addSubview(contentLabel_);

    // Needs bgView_ and the picture's frame to be in place, since the status views are added to
    // the one and aligned with the other.
    constructDownloadButtons(entry, contentImageView_);

    contentView()->addSubview(bgView_);
    contentView()->addSubview(KQUtility::getLineWithFrame(Rect(0, height - 0.5, W, 0.5)));
    auto frame = bgView_->frame();
    // Editing moves the front part to the right edge of the mark: 15 + 52 = 67 points on a 375
    // point screen. Everything inside bgView_ moves with it, so the inner frames need no editing
    // variant.
    frame.origin.x = isEditing_ ? 15 * s + 52 : 0;
    bgView_->setFrame(frame);
}

// Makes a caption and records it as the row's single status label, removing the one before.
// Notices write into the label recorded here, so text that must not be overwritten, like the date,
// is built without this helper.
std::shared_ptr<platform::Label> KQCacheVideoTableViewCell::addOneLabel(
    const std::string& text, const platform::Font& font, Color color, const Rect& frame,
    const std::shared_ptr<platform::View>& superView) {
    auto label = widgets::makeLabel(frame, text, font, color);
    superView->addSubview(label);
    if (tipDownloadLabel_) tipDownloadLabel_->removeFromSuperview();
    tipDownloadLabel_ = label;
    return label;
}

// Builds the status area in bgView_ from the download state. It relies on currentProgress_ and
// fileTotalSize_ having been taken from the same entry by creatContentView.
void KQCacheVideoTableViewCell::constructDownloadButtons(const std::shared_ptr<KQCachedFileModel>& entry,
                                                         const std::shared_ptr<platform::View>& frontView) {
    const double W = platform::Device::screenSize().width;
    const double s = W / 375;
    const auto font12 = KQUtility::fontWithName("PingFangSC-Light", 12);
    const auto line = KQUtility::getStringSizeWithTextFont(font12, 200, "等待下载");
    // On a 375 point screen the picture ends at 165, so x0 is 180 and the bar is 375 - 180 - 15 =
    // 180 wide.
    const double x0 = frontView->frame().maxX() + 15 * s;
    const Rect barFrame(x0, 92.5 * s, W - x0 - 15 * s, 3);
    const Rect buttonFrame(W - 44 - 15 * s + 12, 53 * s, 44, 44);
    const Rect stateFrame(x0, 71 * s, 100, line.height);
    switch (entry->downStatus()) {
        // A waiting video shows its full size and has no button, so it cannot be started or paused
        // from the row.
        case 1:
            setupProgress(barFrame, currentProgress_);
            addOneLabel(megabytes(fileTotalSize_), font12, kCaption, stateFrame, bgView_);
            break;
        case 2:
            setupProgress(barFrame, currentProgress_);
            addOneLabel(writtenOfTotal(entry->fileWrittenSize(), entry->fileTotalSize()), font12, kCaption, stateFrame,
                        bgView_);
            setupStartPauseButton(buttonFrame, entry);
            break;
        case 3:
            setupProgress(barFrame, currentProgress_);
            addOneLabel("下载暂停", font12, kCaption, stateFrame, bgView_);
            setupStartPauseButton(buttonFrame, entry);
            break;
        // A failed download gets no bar, but keeps the button so that it can be started again.
        case 4:
            addOneLabel("下载失败", font12, kFailed, stateFrame, bgView_);
            setupStartPauseButton(buttonFrame, entry);
            break;
        case 5: {
            addOneLabel(megabytes(fileTotalSize_), font12, kCaption, Rect(x0, 82.5 * s, line.width, line.height),
                        bgView_);
            const std::string& time = entry->videoTime();
            // Keeps the part before the first space: "2024-03-05 10:20" becomes "2024-03-05".
            // Without a space, find returns npos and substr keeps the whole text.
            const std::string day = getVideoTime(time.substr(0, time.find(' ')));
            // The measured width sets the label's left edge, so the date ends 15 scaled points
            // from the right side whatever its length.
            auto size = KQUtility::getStringSizeWithTextFont(font12, W, day);
            auto dateLabel = std::make_shared<platform::Label>(
                Rect(W - 15 * s - size.width, 82.5 * s, size.width, size.height));
            dateLabel->setText(day);
            dateLabel->setFont(font12);
            dateLabel->setTextColor(kCaption);
            dateLabel->setTextAlignment(platform::TextAlignment::Right);
            bgView_->addSubview(dateLabel);
            break;
        }
        // An unknown state leaves the status area empty; picture and title still show.
        default: break;
    }
}

void KQCacheVideoTableViewCell::setupProgress(const Rect& frame, double progress) {
    progressView_ = std::make_shared<platform::ProgressView>(frame);
    progressView_->progressTintColor = Color::red();
    progressView_->setProgress(progress);
    bgView_->addSubview(progressView_);
}

// Replaces the button with one for the entry's state. It calls shared_from_this, so the row must
// already be owned by a shared_ptr.
void KQCacheVideoTableViewCell::setupStartPauseButton(const Rect& frame,
                                                      const std::shared_ptr<KQCachedFileModel>& entry) {
    if (startPauseButton_) {
        startPauseButton_->removeFromSuperview();
        startPauseButton_.reset();
    }
    startPauseButton_ = std::make_shared<platform::Button>(frame);
    // The row owns the button and the button its handler; a strong pointer here would close that
    // circle and keep the row alive for good.
    std::weak_ptr<KQCacheVideoTableViewCell> weak = std::static_pointer_cast<KQCacheVideoTableViewCell>(
        shared_from_this());
    startPauseButton_->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto me = weak.lock()) me->startPauseButtonClick();
        },
        platform::ControlEventTouchDown);
    // The insets shrink the image area to 32 by 32 points while the button's frame stays 44 by 44.
    startPauseButton_->setImageEdgeInsets(platform::EdgeInsets(6, 6, 6, 6));
    std::string image;
    if (entry->downStatus() == 2) image = isEditing_ ? kPauseEditingImage : kPauseImage;
    else if (entry->downStatus() == 3 || entry->downStatus() == 4)
        image = isEditing_ ? kDownloadEditingImage : kDownloadImage;
    if (!image.empty()) startPauseButton_->setImage(platform::Image::named(image));
    bgView_->addSubview(startPauseButton_);
}

void KQCacheVideoTableViewCell::showEntry(const std::shared_ptr<KQCachedFileModel>& entry, bool editing,
                                          bool selected) {
    // Set before the rebuild, which reads it for the shift and the button image. The mark comes
    // last because the rebuild creates a new, unselected one.
    isEditing_ = editing;
    creatContentView(entry);
    deleteCell(selected);
}

void KQCacheVideoTableViewCell::deleteCell(bool selected) {
    hasSelected_ = selected;
    if (deleteButton_) deleteButton_->setImage(platform::Image::named(selected ? "选择2.png" : "选择1.png"));
}

void KQCacheVideoTableViewCell::startPauseButtonClick() {
    if (!cachedFileModel_) return;
    // The last argument is true for a running download, asking for a pause, and false for a paused
    // or failed one, asking for a start. The row changes nothing itself.
    if (auto listener = delegate.lock()) {
        listener->startPauseDownload(*this, cachedFileModel_->videoId(), cachedFileModel_->downStatus() == 2);
    }
}

void KQCacheVideoTableViewCell::updateDownloadProgress(const platform::Notification& notification) {
    if (!cachedFileModel_) return;
    // The pointer form of any_cast yields null for a different payload type instead of throwing,
    // so foreign notices are dropped by the next test.
    auto record = std::any_cast<std::shared_ptr<KQFileCacheModel>>(&notification.object);
    if (!record || !*record) return;
    const auto& report = **record;
    // Every row made by initWithStyle hears the same notice name, so the id picks out its own
    // video. Reports in a state other than downloading are ignored.
    if (report.fileId() != cachedFileModel_->videoId() || report.downStatus() != 2) return;
    if (progressView_) {
        // The bar only moves forward: at 0.5 a report of 0.4 leaves it alone, though the delegate
        // and the size text still receive the reported figures.
        if (report.downloadProgress() > currentProgress_) {
            progressView_->setProgress(report.downloadProgress());
            currentProgress_ = report.downloadProgress();
        }
        if (auto listener = delegate.lock()) {
            // The delegate gets a fresh model with just these five fields filled in; title,
            // picture and date are not copied from the row's entry.
            auto entry = std::make_shared<KQCachedFileModel>();
            entry->setDownStatus(2);
            entry->setFileWrittenSize(report.fileWrittenSize());
            entry->setFileTotalSize(report.fileTotalSize());
            entry->setVideoId(report.fileId());
            entry->setDownloadProgress(report.downloadProgress());
            listener->downloadPresss(*this, entry, report.downloadProgress());
        }
    }
    if (tipDownloadLabel_) tipDownloadLabel_->setText(writtenOfTotal(report.fileWrittenSize(), report.fileTotalSize()));
}
