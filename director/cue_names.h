#pragma once

namespace director {

// The sound cues the scene plays, by the names of their WAVE resources.
enum class Cue : int {
    kBeep1,
    kBeep2,
    kBeep3,
    kBeep4,
    kClunk,
    kChatter1,
    kChatter2,
    kChatter3,
    kShoot,
    kRival,
    kSabreOn,
    kCut,
    kSabreOff,
};
constexpr int kCueCount = 13;

constexpr const char* kCueNames[kCueCount] = {
    "BEEP1", "BEEP2", "BEEP3", "BEEP4", "CLUNK", "CHATTER1", "CHATTER2",
    "CHATTER3", "SHOOT", "RIVAL", "SABREON", "CUT", "SABREOFF",
};

constexpr const char* CueName(Cue cue) { return kCueNames[static_cast<int>(cue)]; }

// The ambient sounds, drawn by r mod 4 and r mod 3.
constexpr Cue kBeeps[4] = {Cue::kBeep1, Cue::kBeep2, Cue::kBeep3, Cue::kBeep4};
constexpr Cue kChatter[3] = {Cue::kChatter1, Cue::kChatter2, Cue::kChatter3};

}  // namespace director
