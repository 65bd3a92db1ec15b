// The replay player's choice of definition.

#include "replay/KQReplayDefinitionChoice.h"

#include "api/models/KQVideoPathModel.h"

namespace {
// A missing address and an empty one count the same: neither is usable.
bool usableAddress(const std::optional<std::string>& address) { return address && !address->empty(); }
}  // namespace

// The pick falls to the other definition without testing that one: with "超清" asked for and neither
// address usable, pick is Standard and offerList false. A pick therefore does not prove that its
// address is usable. A definition that is neither constant leaves pick at None, though offerList
// is still set.
KQReplayDefinitionChoice KQReplayDefinitionChoice::afterChoosing(const std::string& definition,
                                                                 const std::optional<std::string>& highUrl,
                                                                 const std::optional<std::string>& standardUrl) {
    const bool highUsable = usableAddress(highUrl), standardUsable = usableAddress(standardUrl);
    KQReplayDefinitionChoice choice;
    if (definition == kHigh) choice.pick = highUsable ? Pick::High : Pick::Standard;
    else if (definition == kStandard) choice.pick = standardUsable ? Pick::Standard : Pick::High;
    choice.offerList = highUsable && standardUsable;
    return choice;
}

KQReplayDefinitionChoice KQReplayDefinitionChoice::forVideo(const std::optional<std::string>& last, int status,
                                                            const std::optional<std::string>& highUrl,
                                                            const std::optional<std::string>& standardUrl) {
    // A remembered choice is settled before the network status is looked at, so status matters
    // only when there is none.
    if (last) return afterChoosing(*last, highUrl, standardUrl);
    KQReplayDefinitionChoice choice;
    // Both fields keep their defaults here, and the empty offerList leaves the list as it stands.
    if (status != 1 && status != 2) return choice;
    if (highUrl && standardUrl) {
        choice.pick = Pick::High;
        // The branches below are reached only when at least one address is absent, so they never
        // offer the list.
        choice.offerList = true;
    } else if (usableAddress(highUrl)) {
        choice.pick = Pick::High;
        choice.offerList = false;
    } else if (usableAddress(standardUrl)) {
        choice.pick = Pick::Standard;
        choice.offerList = false;
    }
    return choice;
}

// Writes an output only when a matching entry is found; otherwise the caller's earlier value
// stays, so pass empty ones for a new video. Entries must not be null.
void KQReplayDefinitionChoice::readAddresses(const std::vector<std::shared_ptr<KQVideoPathModel>>& videoPaths,
                                             std::optional<std::string>& standard, std::optional<std::string>& high) {
    for (const auto& entry : videoPaths) {
        const auto& path = entry->videoPath();
        if (!path || path->empty()) continue;
        if (entry->resolution() == "480p") standard = *path;
        else if (entry->resolution() == "720p") high = *path;
    }
}
