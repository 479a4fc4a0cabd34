#include "director/trace_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace director {

void TraceWriter::Append(const char* text, std::size_t n) {
    const std::size_t room = kCapacity - 1 - length_;
    const std::size_t taken = n < room ? n : room;
    std::memcpy(line_ + length_, text, taken);
    length_ += taken;
}

void TraceWriter::AppendKeyText(const char* name, std::size_t n) {
    // The first key of an object or array element goes without a comma.
    const char last = length_ > 0 ? line_[length_ - 1] : '{';
    const bool first = last == '{' || last == '[';
    if (length_ + n + 4 < kCapacity) {
        char* p = line_ + length_;
        if (!first) *p++ = ',';
        *p++ = '"';
        std::memcpy(p, name, n);
        p += n;
        *p++ = '"';
        *p++ = ':';
        length_ = static_cast<std::size_t>(p - line_);
        return;
    }
    if (first) {
        Append("\"");
    } else {
        Append(",\"");
    }
    Append(name, n);
    Append("\":", 2);
}

void TraceWriter::AppendIntValue(long long value) {
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    Append(text, static_cast<std::size_t>(end.ptr - text));
}

// Formatting a float is the dear part of a line, and most values stay the
// same from frame to frame: each float's place in the line keeps the text of
// the value it had last, reused while the bits are the same.
void TraceWriter::AppendNumber(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    CachedNumber* cached = nextNumber_ < kCachedNumbers ? &numbers_[nextNumber_] : nullptr;
    ++nextNumber_;
    if (cached != nullptr && cached->length > 0 && cached->bits == bits) {
        Append(cached->text, cached->length);
        return;
    }
    char text[sizeof CachedNumber::text];
    std::size_t n = 0;
    if (!std::isfinite(value)) {
        std::memcpy(text, "null", 4);
        n = 4;
    } else if (value == std::trunc(value) && std::fabs(value) < 1e5f && !(value == 0 && std::signbit(value))) {
        // A whole number below 100000 is its own digits, as the shortest form
        // gives it (from 100000 on, "1e+05" is shorter), at a fraction of
        // the cost: angles and steps are mostly whole.
        const std::to_chars_result end = std::to_chars(text, text + sizeof text, static_cast<long>(value));
        n = static_cast<std::size_t>(end.ptr - text);
    } else {
        // The shortest decimal text that reads back as this very float.
        const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
        n = static_cast<std::size_t>(end.ptr - text);
    }
    if (cached != nullptr) {
        cached->bits = bits;
        cached->length = static_cast<unsigned char>(n);
        std::memcpy(cached->text, text, n);
    }
    Append(text, n);
}

// A JSON string; the cue names and countdown lines are plain ASCII, but any
// quote, backslash or control character is escaped all the same.
void TraceWriter::AppendString(const char* text) {
    Append("\"");
    const char* plain = text;  // the start of the run of characters as they are
    for (const char* p = text;; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c != '\0' && c != '"' && c != '\\' && c >= 0x20) continue;
        Append(plain, static_cast<std::size_t>(p - plain));
        if (c == '\0') break;
        if (c == '"' || c == '\\') {
            const char escaped[2] = {'\\', static_cast<char>(c)};
            Append(escaped, 2);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            Append(escaped, 6);
        }
        plain = p + 1;
    }
    Append("\"");
}

// One FigureState record as an object, its fields in declaration order and
// its scale as [x, y, z]. Records stand still for most frames (outside the
// episodes, all of them): a record equal to its last one, byte for byte,
// gives the same text again.
void TraceWriter::AppendFigure(int slot, const FigureState& f) {
    CachedFigure& cached = figures_[slot];
    if (cached.length > 0 && std::memcmp(&cached.record, &f, sizeof f) == 0) {
        Append(cached.text, cached.length);
        return;
    }
    const std::size_t start = length_;
    // Each record's floats keep their own places in the number cache, whether
    // or not the records before it were written out this frame.
    const int sceneNumbers = nextNumber_;
    nextNumber_ = kFigureNumbersBase + slot * kFigureNumbers;
    AppendFigureFields(f);
    nextNumber_ = sceneNumbers;
    const std::size_t n = length_ - start;
    if (n <= sizeof cached.text) {
        std::memcpy(&cached.record, &f, sizeof f);
        std::memcpy(cached.text, line_ + start, n);
        cached.length = n;
    } else {
        cached.length = 0;
    }
}

void TraceWriter::AppendFigureFields(const FigureState& f) {
    Append("{");
    AppendFloat("placeAngle", f.placeAngle);
    AppendFloat("facingTarget", f.facingTarget);
    AppendFloat("distance", f.distance);
    AppendFloat("aimAngle", f.aimAngle);
    AppendFloat("speed", f.speed);
    AppendFloat("distanceTarget", f.distanceTarget);
    AppendFloat("aimStep", f.aimStep);
    AppendFloat("aimTarget", f.aimTarget);
    AppendFloat("turnStep", f.turnStep);
    AppendFloat("armRaise", f.armRaise);
    AppendFloat("armStep", f.armStep);
    AppendFloat("facing", f.facing);
    AppendFloat("waddleStep", f.waddleStep);
    AppendFloat("shotProgress", f.shotProgress);
    AppendBool("walking", f.walking);
    AppendBool("turning", f.turning);
    AppendBool("aiming", f.aiming);
    AppendBool("armMoving", f.armMoving);
    AppendBool("shooting", f.shooting);
    AppendBool("bobbing", f.bobbing);
    AppendInt("activeArm", f.activeArm);
    AppendKey("scale");
    Append("[");
    for (int i = 0; i < 3; ++i) {
        if (i > 0) Append(",");
        AppendNumber(f.scale[i]);
    }
    Append("]}");
}

void TraceWriter::WriteFrame(long long frame, const Scene& s, const char* countdownLine,
                             const FrameCues& cues) {
    length_ = 0;
    nextNumber_ = 0;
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
    AppendInt("LastPictureDraw", s.LastPictureDraw);
    AppendFloat("headingStep", s.headingStep);
    AppendFloat("headTurnStep", s.headTurnStep);
    AppendFloat("walkSpeed", s.walkSpeed);
    AppendFloat("stunPhase", s.robot.stunPhase);
    // The half the last robot drawing call drew: 1 after a frame of the
    // cut state's two calls, else 0.
    AppendInt("robotHalf", s.robotDrawCalls - 1);
    AppendFloat("splitStep", s.splitStep);
    AppendInt("rivalPoseAngle", s.rivalPoseAngle);
    AppendFloat("bladeLength", s.bladeLength);
    AppendBool("bladeChanging", s.bladeChanging);
    AppendFloat("bladeStep", s.bladeStep);
    AppendKey("gunners");
    Append("[");
    for (int i = 0; i < 4; ++i) {
        if (i > 0) Append(",");
        AppendFigure(i, s.gunners[i]);
    }
    Append("]");
    AppendKey("rival");
    AppendFigure(4, s.rival);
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
