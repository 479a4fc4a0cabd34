// Writes a JPEG of the given size in 16 x 16 colour blocks, for the runs of
// the program that the tests start: write_test_jpeg FILE WIDTH HEIGHT
// [progressive].
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "jpeg_fixture.h"

int main(int argc, char** argv) {
    const bool progressive = argc == 5 && std::string(argv[4]) == "progressive";
    if (argc != 4 && !progressive) {
        std::fprintf(stderr, "usage: write_test_jpeg FILE WIDTH HEIGHT [progressive]\n");
        return 2;
    }
    pictures::JpegFixture fixture;
    fixture.width = std::atoi(argv[2]);
    fixture.height = std::atoi(argv[3]);
    fixture.colour = pictures::BlockColour;
    fixture.progressive = progressive;
    try {
        fixture.Write(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write_test_jpeg: %s\n", error.what());
        return 1;
    }
    return 0;
}
