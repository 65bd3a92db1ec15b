/*
 * Serves picture requests from a folder on disk through one replaceable shared picker. A pick
 * lists the folder, sorts and filters the names, then opens and checks the chosen file; success
 * and failure alike end in one result, which is logged and handed to the completion from a task
 * posted to the main run loop. Settings are read anew on each call, so a changed folder or choice
 * applies to the next pick.
 */
#include "platform/kits/ImagePicker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/kits/SettingsKeys.h"
#include "platform/render/ImageDecode.h"

namespace platform {

namespace {
// Built on first use and returned by reference, so that setShared can replace the pointer itself.
std::shared_ptr<ImagePicker>& sharedPicker() {
    static std::shared_ptr<ImagePicker> picker = std::make_shared<LocalImagePicker>();
    return picker;
}

// Compares the extension in lower case, so "A.JPG" passes as ".jpg". The unsigned char parameter
// matters: tolower is undefined for negative char values.
bool isPicture(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// The chosen file as the picker hands it over: its size and its header are
// checked before it is read whole, as a picture from the network is, so a
// file of gigabytes or a picture too large to decode is refused.
ImagePickerResult readPicture(const std::string& path) {
    ImagePickerResult result;
    // Starts as cancelled, so each failing branch only has to add its error; the last branch alone
    // clears the flag.
    result.cancelled = true;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = "cannot read " + path;
        return result;
    }
    bool tooLarge = false;
    auto bytes = readRegularFile(fd, LocalImagePicker::kMaxFileBytes, tooLarge);
    ::close(fd);
    if (tooLarge) {
        // The shift turns bytes into megabytes: 33554432 >> 20 gives 32.
        result.error = path + " is larger than " + std::to_string(LocalImagePicker::kMaxFileBytes >> 20) + " MB";
    } else if (!bytes) {
        result.error = "cannot read " + path;
    } else if (!pictureSizeAllowed(*bytes)) {
        result.error = path + " is not a picture of at most " + std::to_string(Image::maxPixels()) + " pixels";
    } else {
        result.cancelled = false;
        result.path = path;
        result.data.assign(bytes->begin(), bytes->end());
    }
    return result;
}

const char* sourceName(ImagePickerSource s) {
    switch (s) {
        case ImagePickerSource::PhotoLibrary: return "photoLibrary";
        case ImagePickerSource::Camera: return "camera";
        case ImagePickerSource::SavedPhotosAlbum: return "savedPhotosAlbum";
    }
    return "";
}
}  // namespace

ImagePicker& ImagePicker::shared() { return *sharedPicker(); }

// A null picker puts a new LocalImagePicker in place, so shared() always has an object to
// dereference. A reference taken earlier from shared() does not keep the replaced picker alive.
void ImagePicker::setShared(std::shared_ptr<ImagePicker> picker) {
    sharedPicker() = picker ? std::move(picker) : std::make_shared<LocalImagePicker>();
}

LocalImagePicker::LocalImagePicker() = default;
LocalImagePicker::~LocalImagePicker() { *alive_ = false; }

std::string LocalImagePicker::folder() const {
    std::string dir = Settings::shared().string(keys::kImagePickerFolder);
    return dir.empty() ? joinPath(Paths::dataDir(), "Pictures") : dir;
}

// Both photo sources depend only on the folder being there; an empty folder still counts as
// available.
bool LocalImagePicker::isSourceTypeAvailable(ImagePickerSource source) {
    bool available = source == ImagePickerSource::Camera ? Settings::shared().boolean(keys::kDeviceHasCamera)
                                                         : std::filesystem::is_directory(folder());
    log_.record("isSourceTypeAvailable", {{"source", sourceName(source)}, {"available", available}});
    return available;
}

void LocalImagePicker::pickImage(ImagePickerSource source, bool allowsEditing, Completion completion) {
    log_.record("pickImage", {{"source", sourceName(source)}, {"allowsEditing", allowsEditing}});
    ImagePickerResult result;
    if (source == ImagePickerSource::Camera) {
        result.cancelled = true;
        result.error = "this computer has no camera to take a picture with";
    } else {
        namespace fs = std::filesystem;
        std::vector<fs::path> pictures;
        std::error_code ec;
        // With the error_code overloads a missing folder ends the loop at once instead of
        // throwing, and the empty list then becomes an error in the result.
        for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && isPicture(it->path())) pictures.push_back(it->path());
        }
        // Directory order is unspecified; sorting makes the default choice repeatable. Capitals
        // sort before small letters: "B.png" comes before "a.png".
        std::sort(pictures.begin(), pictures.end());
        std::string choice = Settings::shared().string(keys::kImagePickerChoice);
        fs::path chosen;
        for (const auto& p : pictures) {
            // The name must match exactly, case and extension included.
            if (choice.empty() || p.filename() == choice) {
                chosen = p;
                break;
            }
        }
        if (chosen.empty()) {
            result.cancelled = true;
            result.error = choice.empty() ? "no picture (.png, .jpg) in " + folder()
                                          : "no picture named " + choice + " in " + folder();
        } else {
            result = readPicture(chosen.string());
        }
    }
    // The task may run after this picker is gone. The weak pointer expires with alive_, so the
    // check must come before log_ is touched; the completion is then not called.
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([this, alive, result = std::move(result), completion = std::move(completion)] {
        if (alive.expired()) return;
        log_.record("pickImageResult",
                    {{"cancelled", result.cancelled}, {"path", result.path}, {"error", result.error}});
        if (completion) completion(result);
    });
}

}  // namespace platform
