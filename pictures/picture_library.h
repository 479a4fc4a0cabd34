#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "pictures/bmp_reader.h"
#include "pictures/marker_scan.h"
#include "pictures/picture_decode_job.h"

namespace pictures {

// A file in the user's picture folder that cannot be shown is passed over,
// never shown as an error: the saver runs unattended over folders of
// hundreds of photographs, any of which may vanish, be replaced or be
// damaged while it runs. The canvas is unchanged unless kLoaded.
enum class ExternalLoad {
    kLoaded,
    // The file could not be opened or read (gone, not a regular file, a
    // read error, growing while read).
    kFailed,
    // The file is no picture the decoder takes (not a JPEG, damaged beyond
    // recovery, filler, too many scans), too big for the memory bound, or
    // still decoding when its time was up.
    kSkipped,
    // The decode is still under way: ask again in a later frame.
    kPending,
};

struct ExternalLoadResult {
    ExternalLoad outcome = ExternalLoad::kLoaded;
    std::string message;  // unless kLoaded: "PATH: why", the file named first
};

// How long a begun decode may take before it is given up. The decoder's own
// bounds end any file far sooner; this is the last word on a machine too
// slow or too busy. The top-left corner of a 24-megapixel baseline
// photograph takes 5-7 ms, a progressive one about 200 ms.
constexpr std::chrono::milliseconds kDecodeTime{10000};

// How FinishExternal waits for the decode.
enum class DecodeWait {
    // Not at all: a decode still under way gives kPending, so a window's
    // frames go on drawing while a big photograph decodes and a key or a
    // signal is seen at once; one older than kDecodeTime is given up.
    kNever,
    // Until it ends: a run without a window, whose trace and frames must be
    // the same however fast the machine decodes.
    kUntilDone,
};

enum class TexturePreparation {
    kReady,      // the staging buffer holds the texture to upload
    kNoPicture,  // NoPicture: nothing loaded, nothing to upload, markers kept
    kFailed,     // the built-in bitmap is missing or unreadable (message given)
};

// The picture canvas `Image1`, the marker outlines and `MarkerPoints`, and
// the staging buffer of the picture texture: everything of loading a picture
// that needs no GL. One per run, alive for the whole run.
class PictureLibrary {
public:
    PictureLibrary();

    // Decodes a JPEG file onto the canvas: (0, 0)-(256, 256) filled black,
    // the picture at its natural size with its top-left corner at (0, 0),
    // cut to the canvas. The canvas keeps its size (a 242-wide bitmap stays
    // 242 wide); an empty canvas first becomes 256 x 256, the image
    // control's own size.
    ExternalLoadResult LoadExternal(const std::string& path);

    // LoadExternal in two halves, with all of the file's reading between
    // them on another thread. BeginExternal touches no file and always gives
    // kLoaded: the decode has started. FinishExternal waits for it as `wait`
    // says, puts the picture on the canvas and gives the outcome LoadExternal
    // would (kLoaded when nothing was begun), kPending while it goes on, or
    // kSkipped for a decode still running at kDecodeTime, which is then
    // given up. AbandonExternal gives up
    // a begun decode at once and leaves the canvas.
    ExternalLoadResult BeginExternal(const std::string& path);
    ExternalLoadResult FinishExternal(DecodeWait wait);
    void AbandonExternal();

    // The GL-free part of LoadPictureTexture for a picture selector: for
    // NoPicture (58) nothing is loaded and the texture is to have no
    // picture, the markers kept; otherwise the markers are cleared, the
    // built-in bitmap of 0..57 and 999 replaces the canvas (any other value
    // keeps the canvas), and the canvas is converted into the staging buffer
    // and, for styles 1 and 2, scanned for markers. A built-in bitmap that
    // can't be read (kFailed) leaves the canvas, markers and staging buffer
    // as they were. A selector other than the external picture abandons an
    // external decode still under way.
    TexturePreparation PrepareTexture(int currentPicture, int pictureStyle, std::string& error);

    // What the last PrepareTexture that did not fail left for the texture:
    // Preparations() counts them, so the drawing side can tell a new one
    // from the one it made last, and PreparedPicture() says whether it left
    // a picture in the staging buffer (false after NoPicture, or before any).
    unsigned Preparations() const { return preparations_; }
    bool PreparedPicture() const { return preparedPicture_; }

    // What PrepareTexture would answer, for a run that never uploads a
    // texture: the same outcome and message, but no pixel is converted and
    // no marker scanned. A built-in bitmap is decoded the first time it is
    // asked for, to find out whether it is readable; the answer is kept, as
    // the bitmaps are part of the program and never change. The canvas,
    // markers and staging buffer are left as they are; a begun external
    // decode is abandoned as by PrepareTexture.
    TexturePreparation CheckTexture(int currentPicture, std::string& error);

    const RgbImage& Canvas() const { return canvas_; }
    const PictureMarkers& Markers() const { return markers_; }
    const StagingTexture& Staging() const { return *staging_; }

private:
    void AbandonUnusedDecode(int currentPicture);
    ExternalLoadResult PutOnCanvas(const std::string& path, const JpegResult& decoded, const RgbImage& corner);
    // The built-in bitmap of a selector, decoded; false and a message when
    // it is missing or unreadable.
    static bool DecodeBuiltIn(const char* name, RgbImage& bitmap, std::string& error);

    RgbImage canvas_;  // starts empty: every pixel reads white
    PictureMarkers markers_;
    std::unique_ptr<StagingTexture> staging_;
    PictureDecodeJob job_;
    std::string jobPath_;
    std::map<std::string, std::string> checked_;  // resource name -> message, empty when readable
    unsigned preparations_ = 0;
    bool preparedPicture_ = false;
};

}  // namespace pictures
