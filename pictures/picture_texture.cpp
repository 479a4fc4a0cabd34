/*
 * Keeps one GL texture in step with the library's latest preparation, comparing counters so that
 * repeated draws upload nothing. These calls need the texture's GL context to be current.
 */
#include "pictures/picture_texture.h"

namespace pictures {

void PictureTexture::Follow(const PictureLibrary& library) {
    // Both counts start at 0, so nothing happens before the first preparation.
    if (library.Preparations() == followed_) return;
    followed_ = library.Preparations();
    // Must precede Upload, which overwrites name_ and would leak the old texture.
    Delete();
    if (library.PreparedPicture()) Upload(library.Staging());
}

void PictureTexture::Upload(const StagingTexture& staging) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTextureSize, kTextureSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, staging.data());
}

void PictureTexture::Delete() {
    if (name_ != 0) glDeleteTextures(1, &name_);
    name_ = 0;
}

}  // namespace pictures
