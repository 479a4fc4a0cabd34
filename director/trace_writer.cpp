#include "director/trace_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace director {

void TraceWriter::Append(const char* text) {
    const std::size_t n = std::strlen(text);
    const std::size_t room = kCapacity - 1 - length_;
    const std::size_t taken = n < room ? n : room;
    std::memcpy(line_ + length_, text, taken);
    length_ += taken;
}

void TraceWriter::AppendKey(const char* name) {
    Append(length_ > 1 ? ",\"" : "\"");
    Append(name);
    Append("\":");
}

void TraceWriter::AppendInt(const char* name, long long value) {
    AppendKey(name);
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, value);
    *end.ptr = '\0';
    Append(text);
}

void TraceWriter::AppendFloat(const char* name, float value) {
    AppendKey(name);
    if (!std::isfinite(value)) {
        Append("null");
        return;
    }
    // The shortest decimal text that reads back as this very float.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, value);
    *end.ptr = '\0';
    Append(text);
}

void TraceWriter::AppendBool(const char* name, bool value) {
    AppendKey(name);
    Append(value ? "true" : "false");
}

// A JSON string; the cue names and countdown lines are plain ASCII, but any
// quote, backslash or control character is escaped all the same.
void TraceWriter::AppendString(const char* text) {
    Append("\"");
    for (const char* p = text; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            const char escaped[3] = {'\\', static_cast<char>(c), '\0'};
            Append(escaped);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            Append(escaped);
        } else {
            const char plain[2] = {static_cast<char>(c), '\0'};
            Append(plain);
        }
    }
    Append("\"");
}

void TraceWriter::WriteFrame(long long frame, const Scene& s, const char* countdownLine,
                             const FrameCues& cues) {
    length_ = 0;
    Append("{");
    AppendInt("frame", frame);
    AppendInt("sceneState", s.sceneState);
    AppendFloat("heading", s.heading);
    AppendFloat("headingTarget", s.headingTarget);
    AppendFloat("headTurn", s.headTurn);
    AppendFloat("headTurnTarget", s.headTurnTarget);
    AppendFloat("stance", s.stance);
    AppendFloat("stanceStep", s.stanceStep);
    AppendFloat("topple", s.topple);
    AppendFloat("toppleStep", s.toppleStep);
    AppendFloat("lift", s.lift);
    AppendFloat("walkOffset", s.walkOffset);
    AppendBool("walkingIn", s.walkingIn);
    AppendBool("turning", s.turning);
    AppendBool("headTurning", s.headTurning);
    AppendBool("stanceChanging", s.stanceChanging);
    AppendBool("lifting", s.lifting);
    AppendBool("stunned", s.stunned);
    AppendInt("stunCount", s.stunCount);
    AppendFloat("pictureFade", s.pictureFade);
    AppendFloat("pictureTilt", s.pictureTilt);
    AppendInt("pictureHeading", s.pictureHeading);
    AppendInt("pictureSeconds", s.pictureSeconds);
    AppendInt("quietSeconds", s.quietSeconds);
    AppendInt("duelSeconds", s.duelSeconds);
    AppendBool("gunnerEpisode", s.gunnerEpisode);
    AppendInt("gunnerStage", s.gunnerStage);
    AppendFloat("hoistDrop", s.hoistDrop);
    AppendBool("rivalEpisode", s.rivalEpisode);
    AppendInt("rivalStage", s.rivalStage);
    AppendInt("duelFacing", s.duelFacing);
    AppendFloat("splitApart", s.splitApart);
    AppendBool("soundOn", s.soundOn);
    AppendInt("CurrentPicture", s.CurrentPicture);
    AppendInt("PictureStyle", s.PictureStyle);
    AppendKey("countdown");
    AppendString(countdownLine);
    AppendKey("cues");
    Append("[");
    for (std::size_t i = 0; i < cues.Count(); ++i) {
        if (i > 0) {
            Append(",");
        }
        AppendString(cues[i]);
    }
    Append("]}\n");
    out_.write(line_, static_cast<std::streamsize>(length_));
}

}  // namespace director
