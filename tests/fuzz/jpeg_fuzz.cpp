// The JPEG decoder over arbitrary bytes, through a file as the saver reads
// pictures: it decodes, refuses or calls the picture too large, never
// crashes, and a decoded corner has the size the header promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "pictures/jpeg_decoder.h"

namespace {

const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/kxorb-jpeg-fuzz-" + std::to_string(getpid()) + ".jpg";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    pictures::RgbImage corner;
    const pictures::JpegResult result = pictures::DecodeJpegCorner(path, 256, corner);
    std::remove(path.c_str());
    switch (result.outcome) {
        case pictures::JpegOutcome::kDecoded: {
            const int w = result.width < 256 ? result.width : 256;
            const int h = result.height < 256 ? result.height : 256;
            if (corner.width != w || corner.height != h) std::abort();
            if (corner.pixels.size() != static_cast<std::size_t>(w) * h * 3) std::abort();
            break;
        }
        case pictures::JpegOutcome::kRejected:
        case pictures::JpegOutcome::kTooLarge:
        case pictures::JpegOutcome::kStopped:
            if (!corner.pixels.empty()) std::abort();
            break;
        case pictures::JpegOutcome::kUnreadable:
            std::abort();  // the file was just written: it can be read
    }
    return 0;
}
