#pragma once
// The system image picker: choose a picture from the photo library or take
// one with the camera. The stand-in's photo library is a folder (setting
// "imagePicker.folder", by default <data dir>/Pictures) and it chooses the
// file named by "imagePicker.choice", or the first picture in name order
// (.png, .jpg, .jpeg). The desktop has no camera unless "device.hasCamera"
// says so; the camera is then not available, and picking from it fails with
// a clear message. No editing screen: an edited picture is the chosen one.
// The chosen file must be a PNG or JPEG within the bounds of pictures.
// The completion arrives on the main thread, later.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Base64.h"
#include "platform/kits/KitCallLog.h"

namespace platform {

enum class ImagePickerSource { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

struct ImagePickerResult {
    bool cancelled = false;  // nothing chosen (with `error` when it could not be)
    std::string path;        // the chosen picture's file
    Bytes data;              // its bytes (PNG or JPEG)
    std::string error;
};

class ImagePicker {
public:
    using Completion = std::function<void(const ImagePickerResult& result)>;
    virtual ~ImagePicker() = default;
    static ImagePicker& shared();
    static void setShared(std::shared_ptr<ImagePicker> picker);

    virtual bool isSourceTypeAvailable(ImagePickerSource source) = 0;
    virtual void pickImage(ImagePickerSource source, bool allowsEditing, Completion completion) = 0;
};

class LocalImagePicker : public ImagePicker {
public:
    // The largest picture file handed over; a larger one, or one whose
    // header announces more pixels than pictures may have, is refused
    // (cancelled, with the reason) before it is read whole.
    static constexpr size_t kMaxFileBytes = 32u << 20;

    LocalImagePicker();
    ~LocalImagePicker() override;
    bool isSourceTypeAvailable(ImagePickerSource source) override;
    void pickImage(ImagePickerSource source, bool allowsEditing, Completion completion) override;

    std::string folder() const;
    KitCallLog& log() { return log_; }

private:
    KitCallLog log_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
