#pragma once
// Which definition the replay player takes for a video ("超清" the high
// address, "高清" the standard one) and whether it offers the list of both:
// the user's last choice when the video has it (else the other), otherwise,
// on Wi-Fi or mobile data, "超清" when the video names both addresses or a
// usable high one, "高清" when only a standard one is usable.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class KQVideoPathModel;

struct KQReplayDefinitionChoice {
    static constexpr const char* kHigh = "超清";
    static constexpr const char* kStandard = "高清";
    enum class Pick { None, High, Standard };

    Pick pick = Pick::None;
    // Whether the list of both is offered; none: left as it is.
    std::optional<bool> offerList;

    // `last` the user's last choice; `networkStatus` 1 Wi-Fi, 2 mobile data.
    static KQReplayDefinitionChoice forVideo(const std::optional<std::string>& last, int networkStatus,
                                             const std::optional<std::string>& highUrl,
                                             const std::optional<std::string>& standardUrl);
    // The choice when the user last chose `definition`.
    static KQReplayDefinitionChoice afterChoosing(const std::string& definition,
                                                  const std::optional<std::string>& highUrl,
                                                  const std::optional<std::string>& standardUrl);
    // The "480p" and "720p" addresses of a record's videoPaths (unusable
    // entries skipped, a later entry of one resolution replacing an earlier).
    static void readAddresses(const std::vector<std::shared_ptr<KQVideoPathModel>>& videoPaths,
                              std::optional<std::string>& standard, std::optional<std::string>& high);
};
