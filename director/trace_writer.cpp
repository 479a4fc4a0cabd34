#include "director/trace_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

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

// The fields are written as the tables give them, each row expanded at
// compile time as though written out by hand: its kind, key length and
// member are constants, so the table adds no work to a line.
template <std::size_t I>
void TraceWriter::AppendFigureField(const FigureState& f) {
    constexpr const FigureField& field = kFigureFields[I];
    AppendKeyText(field.key, field.keyLength);
    if constexpr (field.kind == TraceKind::kInt) {
        AppendIntValue(f.*field.intValue);
    } else if constexpr (field.kind == TraceKind::kFloat) {
        AppendNumber(f.*field.floatValue);
    } else if constexpr (field.kind == TraceKind::kBool) {
        AppendBoolValue(f.*field.boolValue);
    } else {
        static_assert(field.kind == TraceKind::kFloatTriple, "a record holds plain values only");
        const float(&triple)[3] = f.*field.tripleValue;
        Append("[");
        AppendNumber(triple[0]);
        Append(",");
        AppendNumber(triple[1]);
        Append(",");
        AppendNumber(triple[2]);
        Append("]");
    }
}

template <std::size_t... I>
void TraceWriter::AppendFigureFields(const FigureState& f, std::index_sequence<I...>) {
    Append("{");
    (AppendFigureField<I>(f), ...);
    Append("}");
}

template <std::size_t I>
void TraceWriter::AppendSceneField(const Scene& s, int& figure) {
    constexpr const SceneField& field = kSceneFields[I];
    AppendKeyText(field.key, field.keyLength);
    if constexpr (field.kind == TraceKind::kInt) {
        AppendIntValue(static_cast<long long>(s.*field.intValue) + field.bias);
    } else if constexpr (field.kind == TraceKind::kFloat) {
        AppendNumber(s.*field.floatValue);
    } else if constexpr (field.kind == TraceKind::kBool) {
        AppendBoolValue(s.*field.boolValue);
    } else if constexpr (field.kind == TraceKind::kRobotFloat) {
        AppendNumber(s.robot.*field.robotValue);
    } else if constexpr (field.kind == TraceKind::kFigure) {
        AppendFigure(figure++, s.*field.figureValue);
    } else {
        static_assert(field.kind == TraceKind::kFigureArray, "the scene holds no float triple");
        Append("[");
        for (std::size_t i = 0; i < kGunnerRecords; ++i) {
            if (i > 0) Append(",");
            AppendFigure(figure++, (s.*field.figureArrayValue)[i]);
        }
        Append("]");
    }
}

template <std::size_t... I>
void TraceWriter::AppendSceneFields(const Scene& s, std::index_sequence<I...>) {
    int figure = 0;  // the next record's place in figures_
    (AppendSceneField<I>(s, figure), ...);
}

// One FigureState record as an object of kFigureFields. Records stand
// still for most frames (outside the episodes, all of them): a record equal
// to its last one, byte for byte, gives the same text again.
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
    AppendFigureFields(f, std::make_index_sequence<std::size(kFigureFields)>());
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

void TraceWriter::WriteFrame(long long frame, const Scene& s, const char* countdownLine,
                             const FrameCues& cues) {
    length_ = 0;
    nextNumber_ = 0;
    Append("{");
    AppendKey("frame");
    AppendIntValue(frame);
    AppendSceneFields(s, std::make_index_sequence<std::size(kSceneFields)>());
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
