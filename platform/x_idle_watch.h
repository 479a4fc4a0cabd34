#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The X server's own idle time, from the SYNC extension's IDLETIME system
// counter, which every input device resets. Two alarms on it, at the wait:
// one fires when the idle time climbs past it (idle), one when input sets it
// back below (active). The server keeps the time and sends the alarms, so a
// program waiting on Fd() is woken only by them.
class XIdleWatch {
public:
    XIdleWatch() = default;
    ~XIdleWatch();
    XIdleWatch(const XIdleWatch&) = delete;
    XIdleWatch& operator=(const XIdleWatch&) = delete;

    // Opens the display (null: $DISPLAY) and sets the alarms at `waitMs`.
    // False with one line in Error() when there is no display or it has no
    // IDLETIME counter.
    bool Open(const char* display, std::int64_t waitMs);
    void Close();

    int Fd() const;
    // What the alarms said since the last call.
    struct Changes {
        bool idle = false;    // the idle time reached the wait
        bool active = false;  // input after that
        bool lost = false;    // the connection to the display is gone
    };
    Changes Process();

    // Counts as input, as XResetScreenSaver does for the server's own saver:
    // for programs that tell the saver the user is there without a device.
    void ResetIdleTime();

    // The idle time now, in milliseconds.
    std::int64_t IdleMs() const;
    const std::string& Error() const { return error_; }

private:
    struct State;
    State* state_ = nullptr;
    std::string error_;
};

}  // namespace platform
