#pragma once
// KQUtility: the process-wide helpers every screen shares. It is never
// instantiated for its state: the class operations keep persistent values in
// the user defaults under fixed keys and the others in memory, empty at each
// start. Called on the main thread unless an operation says otherwise.

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Base64.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class Control;
class Image;
class ImageView;
class Layer;
class SegmentedControl;
class ShapeLayer;
class TextField;
class View;
class ViewController;
}  // namespace platform

class KQConfigItemModel;
class KQVenueFilterModel;
class KQCachedFileModel;
class KQCityModel;
class KQProvinceModel;
class KQCompetitionModel;
class KQCompetitionVideoModel;
class KQGameClipsModel;
class KQEventTypesModel;
class KQPlayerRecordIndexModel;
class KQUserInfoModel;
class Model;

// A point in time: seconds since 1970-01-01 UTC.
using KQDate = double;

// A position in degrees.
struct KQCoordinate {
    double latitude = 0;
    double longitude = 0;
};

class KQUtility {
public:
    // ---- Session and user preferences -------------------------------------
    // "ISLOGINED": callers pass "1". isLogined() gives the stored text or
    // nothing.
    static void setLogined(const std::string& logined);
    static std::optional<std::string> isLogined();
    // "USERID"; "" when none is stored.
    static void setUseId(const std::string& userId);
    static std::string userId();
    // "TOKEN" (kept in the secure store); "" when none is stored.
    static void setToken(const std::string& token);
    static std::string token();
    // "PHONETOKEN", the password-recovery token (secure store); "" when none.
    static void setValidatePhonetoken(const std::string& phoneToken);
    static std::string validatePhonetoken();
    // "USERINFO", the user's profile dictionary (secure store); null when none.
    static void setUserInfo(const platform::Json& userInfo);
    static platform::Json userInfo();
    // The stored profile as a record (an empty one when none is stored).
    static KQUserInfoModel user();
    // "PHOTODATA", the user's photo bytes; nothing when none.
    static void savePhoto(const platform::Bytes& photo);
    static std::optional<platform::Bytes> photoData();
    static void removePhoto();
    // "FILTERDIC", the venue filter; null removes it. Stored without a flush.
    static void setFilterDic(const platform::Json& filter);
    static platform::Json filterDic();
    // The stored venue filter as a record (an empty one when none is stored).
    static std::shared_ptr<KQVenueFilterModel> venueFilter();
    // Ends the session: removes the user id, the logged-in mark, the token,
    // the profile, the photo and the venue filter, and drops the football and
    // basketball record indexes. The recovery token and the sport stay.
    static void quitLogin();
    // The service's RSA public key (PEM) for encrypting passwords.
    static std::string getPublicKey();

    // ---- Identifiers -------------------------------------------------------
    // The installation's vendor identifier ("" while the platform gives none).
    static std::string clientId();
    // The same text with every "-" replaced by "_" (the push alias).
    static std::string uniqueIdForjPush();

    // ---- Sport type --------------------------------------------------------
    // "FAVORITESPORT": "basketball", "football" or "other"; reading gives
    // "basketball" when none or an empty text is stored.
    static void setFavoriteSport(const std::string& sportType);
    static std::string getFavoriteSport();
    static void setCurrentSportType(const std::string& sportType);
    static std::string getCurrentSportType();

    // ---- Flags and the covering player screen ------------------------------
    static void setCompetitionTabSelected(bool selected);
    static bool competitionTabSelected();
    static void setShouldOrientationAll(bool all);
    static bool shouldOrientationAll();
    static void setVideoViewController(std::shared_ptr<platform::ViewController> controller);
    static std::shared_ptr<platform::ViewController> videoViewController();
    // A control an instance may hold; the class is used through its class
    // operations, so nothing reads or sets it.
    std::shared_ptr<platform::Control> mediaControl() const { return mediaControl_; }
    void setMediaControl(std::shared_ptr<platform::Control> control) { mediaControl_ = std::move(control); }

    // ---- Page statistics ---------------------------------------------------
    static void pageStatisticsBeginLogPageView(const std::string& pageName);
    static void pageStatisticsEndLogPageView(const std::string& pageName);

    // ---- The service's mobile web site --------------------------------------
    // The site's address (the setting "share.mobileSite") and `path` joined
    // with exactly one "/".
    static std::string mobileSiteUrl(const std::string& path);

    // ---- Server configuration (kept in memory; null is "nothing") ----------
    static void setExceptionDelayTime(const platform::Json& value);
    static platform::Json exceptionDelayTime();
    static void setNormalDelayTime(const platform::Json& value);
    static platform::Json normalDelayTime();
    static void setFootballScoresShowDuration(const platform::Json& value);
    static platform::Json footballScoresShowDuration();
    static void setBasketballScoresShowDuration(const platform::Json& value);
    static platform::Json basketballScoresShowDuration();
    static void setFootballScoresShowInterval(const platform::Json& value);
    static platform::Json footballScoresShowInterval();
    static void setBasketballScoresShowInterval(const platform::Json& value);
    static platform::Json basketballScoresShowInterval();
    static void setStartUpStadiumLivePwd(const platform::Json& value);
    static platform::Json startUpStadiumLivePwd();
    static void setStartUpHideStadiumPwd(const platform::Json& value);
    static platform::Json startUpHideStadiumPwd();
    static void setAppEnableUpdatePrompt(const platform::Json& value);
    static platform::Json appEnableUpdatePrompt();
    static void setNeedTips(const platform::Json& value);
    static platform::Json needTips();
    // Hands a configuration answer's items to the setters of their keys
    // (unknown keys are passed over).
    static void applyConfigKeyValues(const std::vector<std::shared_ptr<KQConfigItemModel>>& items);

    // ---- Hidden modes --------------------------------------------------------
    // On when the code stored under "dunefrog" / "orcapilot" equals the
    // expected code: the service's code when it is a non-empty text,
    // otherwise the built-in one (settings "hiddenMode.vipCode",
    // "hiddenMode.testCode").
    static bool kelvoVIP();
    static bool kelvoTest();
    // The codes the feedback form compares a typed text with.
    static std::string kelvoVIPExpectedCode();
    static std::string kelvoTestExpectedCode();

    // ---- Service-id table ----------------------------------------------------
    // Replaced only by a dictionary with at least one entry. The request
    // envelope reads each request's service id from it ("" when the table
    // or the entry is missing).
    static void setServiceIDDic(const std::optional<std::map<std::string, std::string>>& table);
    static const std::optional<std::map<std::string, std::string>>& serviceIDDic();

    // ---- Game event-type lists (kept as copies; nothing before the first set) --
    static void setBasketballEventTypes(const std::optional<std::vector<std::shared_ptr<KQEventTypesModel>>>& list);
    static std::optional<std::vector<std::shared_ptr<KQEventTypesModel>>> basketballEventTypes();
    static void setFootballEventTypes(const std::optional<std::vector<std::shared_ptr<KQEventTypesModel>>>& list);
    static std::optional<std::vector<std::shared_ptr<KQEventTypesModel>>> footballEventTypes();
    static void setFootballDescription(const std::optional<std::vector<std::shared_ptr<KQEventTypesModel>>>& list);
    static std::optional<std::vector<std::shared_ptr<KQEventTypesModel>>> footballDescription();

    // ---- The request client's view of this class ---------------------------
    // Makes the request envelope read the client id, token and user id, the
    // service-id table, the sport type and the device facts from here.
    static void installApiContext();

    // ---- City lists ------------------------------------------------------------
    // Requests of the service "BaseData"; the answers fill the lists below
    // and their caches ("city_info_key", "hot_city_info_key", "allPro_key").
    static void requestCityList();
    static void requestUsefullCityList();
    static void requestAllProCityCountys();
    static std::optional<std::vector<std::shared_ptr<KQCityModel>>> cityList();
    static std::optional<std::vector<std::shared_ptr<KQCityModel>>> hotCities();
    // The province, city and county tree stored under "allPro_key" (empty
    // when nothing readable is stored).
    static std::vector<std::shared_ptr<KQProvinceModel>> storedProvinces();
    // Whether some city of the city list begins with the first two
    // characters of the name.
    static bool supportedCity(const std::optional<std::string>& name);
    // Whether the name begins with 重庆, 天津, 北京 or 上海.
    static bool isMunicipality(const std::string& name);

    // ---- Personal record indexes (in memory) -----------------------------------
    // Fetches the user's record index of a sport; `finished` runs after a
    // successful answer with code "0" and data, whatever the sport.
    static void getPlayerRecordIndexRequest(const std::string& sportType, std::function<void()> finished);
    // Replace the record kept for the sport (the answer's record, read from
    // its data).
    static void setBasketballIndexModel(std::shared_ptr<KQPlayerRecordIndexModel> record);
    static void setFootballIndexModel(std::shared_ptr<KQPlayerRecordIndexModel> record);
    static void setOtherIndexModel(std::shared_ptr<KQPlayerRecordIndexModel> record);
    static std::shared_ptr<KQPlayerRecordIndexModel> getBasketballIndexModel();
    static std::shared_ptr<KQPlayerRecordIndexModel> getFootballIndexModel();
    static std::shared_ptr<KQPlayerRecordIndexModel> getOtherIndexModel();

    // ---- Record conversions ----------------------------------------------------
    // The wide record the players take, filled from a game record.
    static std::shared_ptr<Model> getModelWithCompetitionModel(const std::shared_ptr<KQCompetitionModel>& game);
    // A game video as a listed clip, field by field (the game record's videos
    // come here through KQApiContext::gameClip).
    static std::shared_ptr<KQGameClipsModel> getGameClipsModelWithCompetitionVideoModel(
        const KQCompetitionVideoModel& video);
    // Great-circle distance in kilometres, rounded to four decimals.
    static double caculateDistance(const KQCoordinate& start, const KQCoordinate& end);
    static double rad(double degrees);

    // ---- Share content ----------------------------------------------------------
    // Fills the social-sharing kit's content of WeChat friends (the WeChat
    // title and `contextForWeixinS`) and moments (`contextForWeixinT`), QQ
    // and QQ zone (the QQ title and their texts), each with the link and its
    // "&channel=" (wc_friend, wc_moment, qq_friend, qq_space), and of Sina
    // Weibo (its text), then presents the kit's share sheet over the screen
    // in that order. The picture is the one at `imageUrl` when it begins
    // with "http" (the sheet follows its answer, without a picture when it
    // cannot be loaded, and none when the screen has gone by then), else the
    // bundle picture of that name.
    static void shareImageUrl(const std::string& imageUrl, const std::string& linkUrl, const std::string& weixinTitle,
                              const std::string& contextForWeixinT, const std::string& contextForWeixinS,
                              const std::string& qqTitle, const std::string& contextForQQ,
                              const std::string& contextForQQZone, const std::string& contextForSina,
                              const std::shared_ptr<platform::ViewController>& viewController);

    // ---- Sport-type names ----------------------------------------------------
    static void saveAllSportType(const platform::Json& table);
    static platform::Json getAllSportType();
    static bool isShowPasterEventView(const std::string& eventId);
    static std::optional<std::vector<std::string>> mergeSportType(
        const std::optional<std::vector<std::string>>& sportKeys);
    static std::vector<std::string> supportTypeArray();
    static void setSupportTypeArray(const std::vector<std::string>& ignored);

    // ---- Device model and network type -------------------------------------
    static std::string currentDeviceModel();
    // "Wifi", "WWAN", "" (no network) or "Unknown".
    static std::string currentNetWorkType();
    static std::string networkTypeText(int reachabilityStatus);
    static bool isWifi();
    // The user network type: any value, kept in memory; nothing reads it.
    static void setUserNetType(std::any netType);
    static std::any userNetType();

    // ---- Dates and time texts ----------------------------------------------
    // Patterns in the usual date-pattern letters (yyyy MM M dd d HH H hh h mm
    // m ss s S Z, 'quoted' literals); the device's time zone applies.
    static std::optional<KQDate> convertDateFromString(const std::string& text, const std::string& formatter);
    static std::optional<std::string> stringFromDate(std::optional<KQDate> date, const std::string& formatter);
    static std::optional<std::string> getDateStringWithOldDate(const std::string& text, const std::string& oldFormatter,
                                                               const std::string& newFormatter);
    static std::optional<std::string> weekday(std::optional<KQDate> date);
    static std::string specifyDay(long long hours);
    static std::string yesterdayDate();
    static std::string todayDate();
    static std::string tomorrowDate();
    static std::string dayAfterTomorrow();
    static std::string currentYear();
    static std::string getCompetitionHeaderStringWithString(const std::string& serviceTime);
    static std::string getCompetitionDateStringWithString(const std::string& serviceTime);
    static std::optional<std::string> getCommentTimeWith(const std::string& serviceTime);
    static std::string timeFormatted(double seconds);
    static std::string utcTimeStampFromDate(KQDate date);
    static std::string convertCompetitionNodeENToCN(const std::string& node);
    // Records carrying a "yyyy-MM-dd HH:mm:ss" start time (a field or getter
    // `startTime`), ordered by how near that time is to now.
    template <typename Record>
    static std::optional<std::vector<std::shared_ptr<Record>>> sortModelArrayByNearCurrentTime(
        const std::optional<std::vector<std::shared_ptr<Record>>>& records);

    // ---- String helpers ----------------------------------------------------
    static std::string disable_emoji(const std::string& text);
    static std::string getHomeTeamName(const std::string& teamName, const std::string& teamNameBrief);
    static std::string getGuestTeamName(const std::string& teamName, const std::string& teamNameBrief);
    static std::vector<std::string> statisticHeaderFieldArray();
    // True exactly when the object holds a value for the key and that value
    // is not the JSON null: the presence test the records are built with.
    static bool isNotNull(const platform::Json& dict, const std::string& key);
    // The text's beginning of at most `units` UTF-16 code units; a character
    // that would not fit whole is left out. Malformed bytes count as one unit each.
    static std::string prefixUtf16(const std::string& text, size_t units);
    // The format with its "%@" places filled by the values in order (a place
    // past the last value is left empty), as the share texts are written.
    static std::string filledFormat(const std::string& format, std::initializer_list<std::string> values);

    // ---- Text measuring ------------------------------------------------------
    // Each lays the text out in lines wrapping at the box's width and gives
    // the bounding size; an empty text gives 0 x 0.
    static platform::Size textRectToCalculateWidthWith(const std::string& text, const platform::Font& font,
                                                       int constraintHeight);
    static platform::Size textRectToCalculateHeightWith(const std::string& text, const platform::Font& font,
                                                        int constraintWidth);
    static platform::Size getStringSizeWithTextFont(const platform::Font& font, double maxWidth,
                                                    const std::string& text);
    static platform::Size textRectWith(const std::string& text, int fontSize, int constraintHeight);
    static platform::Size textRectWithCondensedMedium(const std::string& text, int fontSize, int constraintHeight);
    static platform::Size textRectWithConstraintWidth(const std::string& text, double fontSize, double constraintWidth);
    platform::Size getLabelSizeWithTextFount(double fontSize, bool isSystem, double maxWidth,
                                             const std::string& text) const;
    // The longest beginning of the text (whole characters) whose one-line
    // width in the font is at most `width`; the text itself without a font.
    static std::string getStringWithWidth(double width, const std::string& text,
                                          const std::optional<platform::Font>& font);

    // ---- Fonts, colours and pictures -------------------------------------------
    static platform::Font fontWithName(const std::string& name, double size);
    static platform::Font lightSystemFontOfSize(double size);
    static platform::Font regularSystemFontOfSize(double size);
    static platform::Font NavigationBarTitleFont();
    static platform::Color navigationBarColor();
    static std::shared_ptr<platform::Image> createImageWithColor(platform::Color color);
    static std::shared_ptr<platform::View> getLineWithFrame(const platform::Rect& frame);
    // A new view blurring what lies behind it, tinted by the style (0 extra
    // light, 1 light, 2 dark, any other light): a platform::VisualEffectView.
    static std::shared_ptr<platform::View> creatBlurEffectWithFrame(const platform::Rect& frame, int style);
    static std::shared_ptr<platform::ImageView> progressiveImageframe(const platform::Rect& frame,
                                                                      bool isDeepToShallow);
    static double bgTopWHRatio();
    // The screen width x 9 / 16 - 64.
    static double getContentoffsetY();
    static bool notLessThanIphone6();
    static bool isSystemBiggerThenEight();
    static platform::Color colorWithHexString(const std::string& text);
    // A box blur (level 0 to 1; others 0.9) of a picture.
    static std::shared_ptr<platform::Image> blurryImage(const std::shared_ptr<platform::Image>& image, double blur);
    // The picture fitted to the screen, drawn into a picture of `size`; the
    // picture itself when it already covers the screen.
    static std::shared_ptr<platform::Image> imageByScalingToSize(platform::Size size,
                                                                 const std::shared_ptr<platform::Image>& image);
    static std::shared_ptr<platform::Image> getCurrentBgImage();
    // Remote pictures: the placeholder at once, the picture when it
    // arrives, the error picture when it cannot be loaded.
    static void setImageForImageView(const std::shared_ptr<platform::ImageView>& view, const std::string& url,
                                     const std::string& placeholderImageName, const std::string& errorImageName);
    static void setImageForButton(const std::shared_ptr<platform::Button>& button, const std::string& url,
                                  const std::string& placeholderImageName, const std::string& errorImageName);
    // A team logo, with the default pictures of its side and size.
    static void setTeamIconImage(const std::shared_ptr<platform::ImageView>& view, const std::string& logoUrl,
                                 bool isBig, bool isHostTeam, bool isSingleTeam);

    // ---- Tips, alerts and view helpers ----------------------------------------
    static void showTipInfo(const std::shared_ptr<platform::View>& view, const std::string& tipInfo, bool autoHidden,
                            int labelTag);
    static void showAlertInfo(const std::shared_ptr<platform::View>& view, const std::string& tipInfo, bool autoHidden,
                              int labelTag);
    static std::shared_ptr<platform::ViewController> getSuperViewControllerFrom(
        const std::shared_ptr<platform::ViewController>& controller);
    static std::shared_ptr<platform::ShapeLayer> constructRoundingCornerLayer(
        const std::shared_ptr<platform::View>& view, platform::Size cornerRadii);
    // The view, at the screen's size, slides in from one screen width to the
    // right over 0.7 s.
    static void addAnimationForPresent(const std::shared_ptr<platform::View>& view);
    // The view slides from the full screen to one screen width to the right
    // over 1.0 s and is then removed from its superview.
    static void removeAnimationForPresent(const std::shared_ptr<platform::View>& view);
    // Adds "bg.png" at the top of the view: the screen's width wide, 0.3375
    // of it high.
    static void addTopBgImageView(const std::shared_ptr<platform::View>& view);
    // A field's placeholder drawn in `font` and `color`, moved up by
    // `baselineOffset` points (down when negative); its characters after the
    // first two in `restFont` where one is given (a hint whose head word is
    // larger than its explanation).
    static void setPlaceholder(platform::TextField& field, const std::string& placeholder, const platform::Font& font,
                               platform::Color color, double baselineOffset = 0,
                               const std::optional<platform::Font>& restFont = std::nullopt);

    // Does nothing: the live score panels are the live player's own.
    static void setupLiveScorePanel(bool isLive, const std::shared_ptr<platform::View>& bgView, int leftScoreLabelTag,
                                    int rightScoreLabelTag, const std::shared_ptr<Model>& dataSourceModel);

    // A segmented control of the items in the frame: red 217/255 tint on
    // white, the first segment selected, titles grey 0.4 in the system font
    // 14 (white on the selected segment); a value change calls `action`,
    // registered under `target`.
    static std::shared_ptr<platform::SegmentedControl> constructSegmentControl(
        const void* target, std::function<void(platform::Control* sender, unsigned event)> action,
        const std::vector<std::string>& segmentItemsArray, const platform::Rect& frame);

    static void setupFinishedPanel(const std::shared_ptr<platform::View>& view,
                                   const std::shared_ptr<Model>& dataSourceModel, const std::string& teamAScore,
                                   const std::string& teamBScore);

    // ---- Offline cache folder and storage space ----------------------------
    // <documents>/nimbusPark (not created here).
    static std::string cacheFileDirectory();
    // A video's folder inside it; nothing for an id that is not letters,
    // digits, "_" and "-" (which could name a place outside the folder).
    static std::optional<std::string> cacheVideoDirectory(const std::string& videoId);
    static std::optional<std::string> cacheVideoSnapshotLocalPathBy(const std::string& videoId);
    static std::optional<std::string> cacheVideoLocalPath(const std::string& videoId);
    // The file names inside a video's folder: "<id>_video.<ext of the
    // address's last component>" and "<id>_image.<jpg|png>".
    static std::optional<std::string> cacheVideoFileName(const std::string& videoId, const std::string& requestUrl);
    static std::optional<std::string> cacheVideoSnapshotFileName(const std::string& videoId,
                                                                 const std::string& screenshotUrl);
    // Writes a still picture into the video's folder (made when missing);
    // false for a refused id or a failed write.
    static bool saveCacheVideoSnapshot(const std::string& videoId, const std::string& screenshotUrl,
                                       const std::string& bytes);
    // Removes a video's folder with everything in it; false for a refused id.
    static bool removeCacheVideoDirectory(const std::string& videoId);
    // Free megabytes reported to callers (200 held back; never negative).
    static double appTotalAvaiableMemory();
    // The catalogue entry of a video, or nothing.
    static std::shared_ptr<KQCachedFileModel> cacheFileModelWithFileId(const std::string& videoId);
    // Puts the entry into the stored catalogue under its video id.
    static void persistDownloadCacheFileInfo(const std::shared_ptr<KQCachedFileModel>& entry);
    // Megabytes the catalogue's entries occupy.
    static double usedMemory();
    static bool hasUserCachedVideo();
    // One item of the device's hardware information
    // (platform::Device::hardwareInfo), widened with its sign; 0 when the
    // system does not answer.
    static uint64_t getSysInfo(unsigned item);
    // Does nothing.
    static void filePath(const std::string& path);
    // Whether a download may start (at least 100 reported megabytes); on
    // false the toast "存储空间不足" is shown on the view.
    static bool enoughMemoryForDownload(const std::shared_ptr<platform::View>& view);

    // ---- Loading animation frames (picture names, in playing order) --------
    static std::vector<std::string> otherViewAnimationImageNames();
    static std::vector<std::string> basketballViewAnimationImageNames();
    static std::vector<std::string> footballViewAnimationImageNames();
    static std::vector<std::string> basketballHeaderAnimationImageNames();
    static std::vector<std::string> footballHeaderAnimationImageNames();
    static std::vector<std::string> animationImageNames();
    // The same as bundle pictures.
    static std::vector<std::shared_ptr<platform::Image>> getOtherViewAnimationImageArray();
    static std::vector<std::shared_ptr<platform::Image>> getBasketballViewAnimationImageArray();
    static std::vector<std::shared_ptr<platform::Image>> getFootballViewAnimationImageArray();
    static std::vector<std::shared_ptr<platform::Image>> getBasketballHeaderAnimationImageArray();
    static std::vector<std::shared_ptr<platform::Image>> getFootballHeaderAnimationImageArray();
    static std::vector<std::shared_ptr<platform::Image>> getAnimationImageArray();

private:
    std::shared_ptr<platform::Control> mediaControl_;
};

// ---- Template bodies ---------------------------------------------------------

namespace kqdetail {
template <typename Record>
std::string startTimeOf(const Record& record) {
    if constexpr (requires {
                      { record.startTime() } -> std::convertible_to<std::string>;
                  }) {
        return record.startTime();
    } else {
        return record.startTime;
    }
}
}  // namespace kqdetail

template <typename Record>
std::optional<std::vector<std::shared_ptr<Record>>> KQUtility::sortModelArrayByNearCurrentTime(
    const std::optional<std::vector<std::shared_ptr<Record>>>& records) {
    if (!records) return std::nullopt;
    // 1 January 2001 00:00:00 UTC stands for a time that does not parse.
    constexpr double kReferenceDate = 978307200.0;
    double now = platform::wallNow();
    std::vector<std::pair<float, std::shared_ptr<Record>>> keyed;
    for (const auto& r : *records) {
        double t = kReferenceDate;
        if (r) {
            if (auto d = convertDateFromString(kqdetail::startTimeOf(*r), "yyyy-MM-dd HH:mm:ss")) t = *d;
        }
        keyed.emplace_back(static_cast<float>(now > t ? now - t : t - now), r);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<Record>> out;
    out.reserve(keyed.size());
    for (auto& [k, r] : keyed) out.push_back(std::move(r));
    return out;
}
