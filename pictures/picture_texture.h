#pragma once

#include <string>

#include <GL/gl.h>

#include "pictures/picture_library.h"

namespace pictures {

// `PictureTexture` of one GL context: the name of the one live picture
// texture, or 0 when there is none.
class PictureTexture {
public:
    GLuint Name() const { return name_; }

    // Makes this texture what `library` prepared last, unless it already is:
    // the texture before is deleted (LoadPictureTexture's caller's delete)
    // and the staging buffer uploaded, or none is left after NoPicture. So
    // the frame step prepares a picture without GL, and the drawing makes
    // its texture once, however often the frame is drawn.
    void Follow(const PictureLibrary& library);

    // Uploads the staging buffer as a new texture and leaves it bound:
    // unpack alignment 4, wrap GL_CLAMP, GL_NEAREST both ways, no mipmaps,
    // 256 x 256 GL_RGBA. The caller deletes the previous texture first.
    void Upload(const StagingTexture& staging);

    // Deletes the texture and forgets its name. A deleted name goes back to
    // GL's pool and may be handed to another texture (a text line's, say):
    // keeping it would make the next delete destroy that one instead.
    void Delete();

private:
    GLuint name_ = 0;
    unsigned followed_ = 0;  // the library's preparation the texture shows
};

}  // namespace pictures
