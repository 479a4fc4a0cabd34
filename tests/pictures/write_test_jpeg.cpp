// Writes a JPEG of the given size in 16 x 16 colour blocks, for the runs of
// the program that the tests start: write_test_jpeg FILE WIDTH HEIGHT.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "jpeg_fixture.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: write_test_jpeg FILE WIDTH HEIGHT\n");
        return 2;
    }
    pictures::JpegFixture fixture;
    fixture.width = std::atoi(argv[2]);
    fixture.height = std::atoi(argv[3]);
    fixture.colour = pictures::BlockColour;
    try {
        fixture.Write(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write_test_jpeg: %s\n", error.what());
        return 1;
    }
    return 0;
}
