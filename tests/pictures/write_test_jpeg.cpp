// Writes a JPEG of the given size in 16 x 16 colour blocks, for the runs of
// the program that the tests start:
//   write_test_jpeg FILE WIDTH HEIGHT [progressive] [hole-gb=N [pair-every-mb=M]] [empty-scans]
// hole-gb=N puts a sparse hole of N GB of zero bytes (no disk) right before
// the first scan, where a decoder has to skip it as filler; pair-every-mb=M
// breaks it with the stuffed pair 0xFF 0x00 every M MB. empty-scans
// writes instead a grey progressive WIDTH x WIDTH frame of as many empty
// scans as the decoder takes: a small file that is long work to decode.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "jpeg_fixture.h"
#include "pictures/jpeg_decoder.h"

int main(int argc, char** argv) {
    bool progressive = false;
    bool emptyScans = false;
    std::uint64_t holeGb = 0;
    std::uint64_t pairEveryMb = 0;
    bool usage = argc < 4;
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "progressive") {
            progressive = true;
        } else if (option == "empty-scans") {
            emptyScans = true;
        } else if (option.rfind("hole-gb=", 0) == 0) {
            holeGb = std::strtoull(option.c_str() + 8, nullptr, 10);
        } else if (option.rfind("pair-every-mb=", 0) == 0) {
            pairEveryMb = std::strtoull(option.c_str() + 14, nullptr, 10);
        } else {
            usage = true;
        }
    }
    if (usage) {
        std::fprintf(stderr, "usage: write_test_jpeg FILE WIDTH HEIGHT [progressive] [hole-gb=N [pair-every-mb=M]] "
                             "[empty-scans]\n");
        return 2;
    }
    pictures::JpegFixture fixture;
    fixture.width = std::atoi(argv[2]);
    fixture.height = std::atoi(argv[3]);
    fixture.colour = pictures::BlockColour;
    fixture.progressive = progressive;
    try {
        if (emptyScans) {
            pictures::WriteBytes(argv[1], pictures::EmptyScansJpeg(static_cast<unsigned>(fixture.width),
                                                                   pictures::kMaxScans));
        } else if (holeGb == 0) {
            fixture.Write(argv[1]);
        } else {
            const std::vector<unsigned char> bytes = fixture.Bytes();
            pictures::WriteWithHole(argv[1], bytes, pictures::FindMarker(bytes, 0xDA), holeGb << 30,
                                    pairEveryMb << 20);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write_test_jpeg: %s\n", error.what());
        return 1;
    }
    return 0;
}
