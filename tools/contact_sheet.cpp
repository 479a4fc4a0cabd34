// Renders the 59 built-in pictures into one PNG: each as the saver loads it,
// its marker pixels ringed, and the outline polygons that the marker scan
// yields drawn over it in their colours, so a wrong corner order shows.
//
//   kxorb_contact_sheet OUTPUT.png

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pictures/bmp_reader.h"
#include "pictures/marker_scan.h"
#include "resources/resource_table.h"

namespace {

// One sheet pixel per texel, so changing this alone would break the copy from the staging texture
// in main.
constexpr int kCell = 256;
constexpr int kGap = 12;
constexpr int kColumns = 8;

// Rows run from the top, 3 bytes a pixel without padding. Blend checks against width and height,
// not the size of rgb, so rgb must hold width * height * 3 bytes before anything is drawn.
struct Sheet {
    int width, height;
    std::vector<unsigned char> rgb;

    // Pixels off the sheet are dropped, so callers need not clip. The weight a must stay within
    // 0..1 to keep results in byte range: 255 over 34 at 0.9 gives 34 + 198.9, rounded to 233.
    void Blend(int x, int y, pictures::Rgb c, float a) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
        p[0] = static_cast<unsigned char>(std::lround(p[0] + (c.r - p[0]) * a));
        p[1] = static_cast<unsigned char>(std::lround(p[1] + (c.g - p[1]) * a));
        p[2] = static_cast<unsigned char>(std::lround(p[2] + (c.b - p[2]) * a));
    }

    // A line about two pixels wide with soft edges.
    void Line(float x0, float y0, float x1, float y1, pictures::Rgb c) {
        // Coverage ends 1.6 pixels from the segment, so a margin of 3 keeps the soft edges and
        // ends inside the scanned box.
        const int minX = static_cast<int>(std::floor(std::fmin(x0, x1))) - 3;
        const int maxX = static_cast<int>(std::ceil(std::fmax(x0, x1))) + 3;
        const int minY = static_cast<int>(std::floor(std::fmin(y0, y1))) - 3;
        const int maxY = static_cast<int>(std::ceil(std::fmax(y0, y1))) + 3;
        const float dx = x1 - x0, dy = y1 - y0;
        // The lower bound avoids dividing by zero when both ends coincide; such a line comes out
        // as a dot.
        const float len2 = std::fmax(dx * dx + dy * dy, 1e-6f);
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                const float px = x + 0.5f - x0, py = y + 0.5f - y0;
                // h is the nearest position along the segment, 0 at the start and 1 at the end.
                // Clamping it measures pixels past an end from that end, which rounds the caps.
                const float h = std::fmin(std::fmax((px * dx + py * dy) / len2, 0.0f), 1.0f);
                const float d = std::hypot(px - dx * h, py - dy * h);
                // Full colour up to 0.6 pixels from the line, then a linear fade: a distance of
                // 1.1 gives 0.5.
                const float a = std::fmin(std::fmax(1.6f - d, 0.0f), 1.0f);
                if (a > 0) Blend(x, y, c, a);
            }
        }
    }
};

// The order here is the cell order on the sheet, and main tells marked pictures by these
// spellings. The total is 1 + 35 + 7 + 15 + 1 = 59.
std::vector<std::string> PictureNames() {
    std::vector<std::string> names = {"TITLE"};
    char buf[16];
    for (int i = 1; i <= 35; ++i) std::snprintf(buf, sizeof buf, "PIC%02d", i), names.push_back(buf);
    for (int i = 1; i <= 7; ++i) std::snprintf(buf, sizeof buf, "H_FACE%d", i), names.push_back(buf);
    for (int i = 1; i <= 15; ++i) std::snprintf(buf, sizeof buf, "3_CARD%02d", i), names.push_back(buf);
    names.push_back("RIVALFACE");
    return names;
}

bool WritePng(const std::string& path, const Sheet& sheet) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here with a nonzero result. png, info and f are set
    // before this point and keep their values until the writing is over, so the cleanup can rely
    // on them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, sheet.width, sheet.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < sheet.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(sheet.rgb.data() + static_cast<std::size_t>(y) * sheet.width * 3));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here and must count as
    // failure.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> names = PictureNames();
    // Rounds up so a partly filled last row gets space: (59 + 7) / 8 = 8 rows.
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    Sheet sheet{kColumns * (kCell + kGap) + kGap, rows * (kCell + kGap) + kGap, {}};
    // The dark grey fill stays visible in the gaps and in unused cells.
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 34);

    // Reused for every picture, so each cell has to be copied out before the next pass of the
    // loop.
    auto staging = std::make_unique<pictures::StagingTexture>();
    const pictures::Rgb outlineColours[] = {{255, 60, 60}, {60, 255, 90}, {80, 150, 255}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const resources::Resource* r = resources::FindResource(names[i]);
        pictures::RgbImage image;
        std::string error;
        // A missing or undecodable picture ends the run before any PNG is written. The null test
        // comes first, and error is printed only if decoding was tried.
        if (r == nullptr || !pictures::DecodeBmp(r->data, r->size, image, error)) {
            std::fprintf(stderr, "%s: %s\n", names[i].c_str(), r ? error.c_str() : "not embedded");
            return 1;
        }
        const bool marked = names[i][0] == 'H' || names[i][0] == '3' || names[i] == "RIVALFACE";
        pictures::PictureMarkers markers;
        pictures::PreparePictureTexture(image, marked ? 2 : 0, false, *staging, markers);
        // Cells fill left to right, then down: i = 10 is column 2, row 1, with its corner at 548,
        // 280.
        const int ox = kGap + static_cast<int>(i % kColumns) * (kCell + kGap);
        const int oy = kGap + static_cast<int>(i / kColumns) * (kCell + kGap);
        // The picture as the texture holds it (markers painted over, white beyond the canvas).
        for (int x = 0; x < kCell; ++x) {
            for (int y = 0; y < kCell; ++y) {
                const unsigned char* t = staging->data() + pictures::TexelOffset(x, y);
                sheet.Blend(ox + x, oy + y, pictures::Rgb{t[0], t[1], t[2]}, 1.0f);
            }
        }
        if (!marked) continue;
        for (int c = 0; c < 3; ++c) {
            const pictures::MarkerOutline& o = markers.outlines[c];
            for (int k = 0; k < o.count; ++k) {
                const pictures::OutlinePoint& a = o.points[k];
                // The modulo joins the last point to the first, closing the polygon. An outline
                // with count 0 never gets here.
                const pictures::OutlinePoint& b = o.points[(k + 1) % o.count];
                // Outline positions are -0.5..0.5, y up; the cell is 256 pixels, y down.
                sheet.Line(ox + (a.x + 0.5f) * kCell, oy + (0.5f - a.y) * kCell, ox + (b.x + 0.5f) * kCell,
                           oy + (0.5f - b.y) * kCell, outlineColours[c]);
            }
        }
        // Ring each marker pixel where the picture has it.
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                pictures::MarkerColour which;
                // Scans the decoded image because the markers are already painted over in staging.
                if (!pictures::IsMarkerColour(image.Pixel(x, y), which)) continue;
                // The enum value indexes the same colours as the outlines, so both must keep one
                // order.
                const pictures::Rgb ring = outlineColours[static_cast<int>(which)];
                for (int dy = -3; dy <= 3; ++dy) {
                    for (int dx = -3; dx <= 3; ++dx) {
                        const int d2 = dx * dx + dy * dy;
                        // Squared distances 5 to 10 form the white ring and 0 to 2 a 3x3 dot in
                        // the marker's colour; the pixels at 4 between them keep what was drawn
                        // before.
                        if (d2 >= 5 && d2 <= 10) sheet.Blend(ox + x + dx, oy + y + dy, pictures::Rgb{255, 255, 255}, 0.9f);
                        if (d2 <= 2) sheet.Blend(ox + x + dx, oy + y + dy, ring, 1.0f);
                    }
                }
            }
        }
    }
    if (!WritePng(argv[1], sheet)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
