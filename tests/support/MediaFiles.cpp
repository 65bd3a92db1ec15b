/*
 * Makes test media in two ways: ffmpeg, run through the shell, writes files into one folder, and
 * libjpeg encodes a two-coloured picture straight into a string. The folder doubles as the cache,
 * so a file already there under the name asked for is returned without running its recipe. An
 * empty path reports a failed recipe.
 */
#include "tests/support/MediaFiles.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "tests/support/TestSupport.h"

namespace kqtest {

const std::string& mediaDir() {
    static const std::string dir = makeTempDir("media");
    return dir;
}

bool ffmpeg(const std::string& args) {
    std::string cmd = "ffmpeg -hide_banner -loglevel error -nostdin -y " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string makeMedia(const std::string& name, const std::string& args) {
    std::string path = mediaDir() + "/" + name;
    if (std::filesystem::exists(path)) return path;
    std::string a = args;
    auto pos = a.find("OUT");
    // Only the first OUT is replaced; the single quotes keep the shell from splitting a path that
    // holds spaces.
    if (pos != std::string::npos) a.replace(pos, 3, "'" + path + "'");
    if (!ffmpeg(a)) return "";
    return path;
}

std::string jpegOfHalves(int w, int h, bool grey, platform::Color left, platform::Color right) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * info.input_components);
    // One row serves for every line, since no colour changes from top to bottom. With w = 5, w / 2
    // is 2: columns 0 and 1 are left, 2 to 4 right.
    for (int x = 0; x < w; ++x) {
        const platform::Color& c = x < w / 2 ? left : right;
        unsigned char* p = &row[static_cast<size_t>(x) * info.input_components];
        p[0] = static_cast<unsigned char>(c.r * 255 + 0.5);
        if (!grey) {
            p[1] = static_cast<unsigned char>(c.g * 255 + 0.5);
            p[2] = static_cast<unsigned char>(c.b * 255 + 0.5);
        }
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    // Finishing writes out the last data and settles out and size. The buffer jpeg_mem_dest
    // allocated belongs to the caller, hence the free after the copy.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    free(out);
    return bytes;
}

}  // namespace kqtest
