#pragma once
// What the teams screens share: greys, the win rate's text, a team's
// favourite star (its question, its change and their answers) and a team's
// share panel (opening and contents).

#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "widgets/WidgetSupport.h"

namespace platform {
class Layer;
class Rect;
class ShapeLayer;
class View;
class ViewController;
}  // namespace platform
class KQHttpHelper;
class KQShareView;

namespace kqteams {

// Grey n/255 in each component.
using widgets::grey;

// The win rate's text: the rate rounded with a percent sign, "0" for 0.
std::string rateText(double rate);

// The favourite parameters of a team: "bizId", "bizType" "4", "clientId",
// and "userId" while a user is logged in.
platform::Json favoriteParams(const std::string& teamId);
// Whether a favourite change succeeded: "code" is the number 0 (a text "0"
// does not count).
bool favoriteChanged(const platform::Json& answer);

// The favourite star of a team screen (the teams tab and the team page).
// `state(host, isFavorite)` runs when the service answered the question with
// "code" "0" and when a change succeeded; failures of the question are silent.
using FavoriteState = std::function<void(platform::ViewController& host, bool isFavorite)>;
// Asks whether the team is a favourite (a new request helper for each call).
void checkFavorite(const std::string& teamId, std::weak_ptr<platform::ViewController> host, FavoriteState state);
// Adds the team to the favourites (`isFavorite` false) or removes it, through
// `helper` (made on the first change; a pending change is cancelled) and
// shows the outcome's toast on the host's view: "收藏成功" / "未收藏成功",
// "取消收藏" / "取消收藏失败". A cancelled change shows nothing.
void changeFavorite(std::shared_ptr<KQHttpHelper>& helper, const std::string& teamId, bool isFavorite,
                    std::weak_ptr<platform::ViewController> host, FavoriteState state);

// Fills a share panel for a team: its page link "/team/ID?h_source=2", the
// logo (or the site's default image), the name and the texts of every platform.
std::string teamShareUrl(const std::string& teamId);
void fillTeamShare(KQShareView& panel, const std::string& shortUrl, const std::string& teamName,
                   const std::string& logoUrl);
// Opens the team's share panel over the host's view: without a local Wi-Fi
// connection (no network, or mobile data alone) the alert
// "未连接到互联网，请检查网络配置" and null; otherwise the filled panel (link in
// `shortUrl`), the sharing kit held to portrait.
std::shared_ptr<KQShareView> openTeamShare(platform::ViewController& host, const std::string& teamId,
                                           const std::string& teamName, const std::string& logoUrl,
                                           std::string& shortUrl);

// The win-rate ring's path in `frame`: a full circle centred in the frame,
// with a radius of half its height, from the top (-90 degrees) clockwise to
// 270 degrees, in the frame's own coordinates.
platform::BezierPath ringPath(const platform::Rect& frame);
// The ring in `frame` of `host` along `path`: a track layer filling the frame
// that strokes the path in grey 204, `trackWidth` wide, without fill, and on
// it the arc in `color`, 3 wide with round caps and joins, filled with
// `disc`, stroked to `strokeEnd`. Returns the arc.
std::shared_ptr<platform::ShapeLayer> drawRing(platform::Layer& host, const platform::Rect& frame,
                                               const platform::BezierPath& path, platform::Color color,
                                               platform::Color disc, double trackWidth, double strokeEnd);

// A section header of the team screens (title, arrow, count and the tap
// control tagged 100 + section): the line and the bar's colours differ by host,
// and the arrow's y in the bar (nothing: centred in it).
std::shared_ptr<platform::View> sectionHeaderView(double height, const std::string& title, const std::string& count,
                                                  bool arrowHidden, platform::Color line, platform::Color bar,
                                                  int section, std::function<void(int tag)> pressed,
                                                  std::optional<double> arrowY = std::nullopt);

}  // namespace kqteams
