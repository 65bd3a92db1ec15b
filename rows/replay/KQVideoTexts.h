#pragma once
// What every video row shows the same way: the play count under the
// picture, the day and the kind of the video, and its picture.

#include <memory>
#include <optional>
#include <string>

namespace platform {
class ImageView;
}

namespace kqvideo {

// Shows a video's picture: an http or https address loads through the
// picture cache (the placeholder meanwhile); a still picture of an offline
// video in the program's cache folder is read from there; anything else
// shows the error image.
void showThumbnail(const std::shared_ptr<platform::ImageView>& view, const std::string& address,
                   const std::string& placeholderImageName, const std::string& errorImageName);

// The count as written: "0" for a missing or empty count, the count itself
// when it has at most four characters, else tens of thousands with one
// decimal ("1.2万").
std::string viewCountText(const std::string& viewCount);
// The play-count label ("N次"), shown only from 10 plays on or in tens of
// thousands; nothing below that.
std::optional<std::string> viewCountLabel(const std::string& viewCount);
// A day ("yyyy-MM-dd") as shown: "M月d日" in the current year,
// "yyyy年M月d日" otherwise; nothing for a missing or unreadable day.
std::optional<std::string> videoDayText(const std::string& day);
// The kind word of a video: the cut type of a cut video (make type "2"),
// else the manual type.
std::string videoKindText(const std::string& makeType, const std::string& cutVideoType,
                          const std::string& manualVideoType);

}  // namespace kqvideo
