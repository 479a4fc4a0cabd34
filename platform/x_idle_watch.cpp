/*
 * Turns crossings of the X server's idle counter into flags, over a display connection of its own.
 * Open finds the counter and sets both alarms at the same value; the caller then waits on Fd() and
 * calls Process to collect what fired. The methods share one State, null while closed, so each
 * that needs the connection tests for it first.
 */
#include "platform/x_idle_watch.h"

#include <cstring>
#include <sys/socket.h>

#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

namespace platform {

struct XIdleWatch::State {
    Display* display = nullptr;
    int eventBase = 0;
    int errorBase = 0;
    XSyncCounter idleTime = None;
    XSyncAlarm idleAlarm = None;
    XSyncAlarm activeAlarm = None;
};

namespace {

// A lost display is reported by Process, not by Xlib's default handler,
// which would end the program.
int OnIoError(Display*) { return 0; }

XSyncAlarm MakeAlarm(Display* display, XSyncCounter counter, XSyncTestType test, std::int64_t value) {
    XSyncAlarmAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.trigger.counter = counter;
    attributes.trigger.value_type = XSyncAbsolute;
    // The 64-bit value goes in as two halves: 300000 ms is low 300000, high 0.
    XSyncIntsToValue(&attributes.trigger.wait_value, static_cast<unsigned int>(value & 0xffffffff),
                     static_cast<int>(value >> 32));
    attributes.trigger.test_type = test;
    // A transition alarm with no delta stays armed after it fires, ready for
    // the next crossing.
    XSyncIntToValue(&attributes.delta, 0);
    attributes.events = True;
    return XSyncCreateAlarm(display,
                            XSyncCACounter | XSyncCAValueType | XSyncCAValue | XSyncCATestType | XSyncCADelta |
                                XSyncCAEvents,
                            &attributes);
}

}  // namespace

XIdleWatch::~XIdleWatch() { Close(); }

bool XIdleWatch::Open(const char* displayName, std::int64_t waitMs) {
    // Opening again drops the earlier connection and its alarms first.
    Close();
    state_ = new State;
    state_->display = XOpenDisplay(displayName);
    if (!state_->display) {
        error_ = std::string("can't open the X display ") + XDisplayName(displayName);
        Close();
        return false;
    }
    int major = 0, minor = 0;
    // Process needs eventBase to recognise alarm events, whose numbers the server assigns at run
    // time.
    if (!XSyncQueryExtension(state_->display, &state_->eventBase, &state_->errorBase) ||
        !XSyncInitialize(state_->display, &major, &minor)) {
        error_ = "the X server has no SYNC extension, which tells the idle time";
        Close();
        return false;
    }
    int count = 0;
    XSyncSystemCounter* counters = XSyncListSystemCounters(state_->display, &count);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(counters[i].name, "IDLETIME") == 0) state_->idleTime = counters[i].counter;
    if (counters) XSyncFreeSystemCounterList(counters);
    if (state_->idleTime == None) {
        error_ = "the X server's SYNC extension has no IDLETIME counter";
        Close();
        return false;
    }
    XSetIOErrorHandler(OnIoError);
    state_->idleAlarm = MakeAlarm(state_->display, state_->idleTime, XSyncPositiveTransition, waitMs);
    state_->activeAlarm = MakeAlarm(state_->display, state_->idleTime, XSyncNegativeTransition, waitMs);
    // Xlib buffers requests: unflushed, the alarms might not reach the server while the caller
    // sleeps on Fd().
    XFlush(state_->display);
    return true;
}

void XIdleWatch::Close() {
    if (!state_) return;
    // The server drops the alarms with the connection, so they aren't destroyed one by one.
    if (state_->display) XCloseDisplay(state_->display);
    delete state_;
    state_ = nullptr;
}

int XIdleWatch::Fd() const { return state_ && state_->display ? ConnectionNumber(state_->display) : -1; }

XIdleWatch::Changes XIdleWatch::Process() {
    Changes changes;
    if (!state_ || !state_->display) {
        changes.lost = true;
        return changes;
    }
    // XEventsQueued reads what the connection has; on a broken connection
    // the I/O error handler returns and Xlib ends the process, so check the
    // socket first.
    char probe;
    // Peeks without blocking or consuming a byte Xlib needs. 0 means the server closed its end;
    // -1, as when nothing has arrived, goes on to the queue.
    const ssize_t peeked = recv(ConnectionNumber(state_->display), &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked == 0) {
        changes.lost = true;
        return changes;
    }
    // Counts only events already here or readable now, so XNextEvent never blocks.
    while (XEventsQueued(state_->display, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(state_->display, &event);
        if (event.type != state_->eventBase + XSyncAlarmNotify) continue;
        const auto* alarm = reinterpret_cast<XSyncAlarmNotifyEvent*>(&event);
        // The later alarm wins: idle followed by active in one call leaves only `active` set.
        if (alarm->alarm == state_->idleAlarm) {
            changes.idle = true;
            changes.active = false;
        } else if (alarm->alarm == state_->activeAlarm) {
            changes.active = true;
            changes.idle = false;
        }
    }
    return changes;
}

void XIdleWatch::ResetIdleTime() {
    if (!state_ || !state_->display) return;
    XResetScreenSaver(state_->display);
    // No reply is awaited, so the request is sent at once rather than left in Xlib's buffer.
    XFlush(state_->display);
}

std::int64_t XIdleWatch::IdleMs() const {
    if (!state_ || !state_->display) return 0;
    XSyncValue value;
    // A failed query gives 0, as a closed watch does, which reads the same as input just now.
    if (!XSyncQueryCounter(state_->display, state_->idleTime, &value)) return 0;
    // Joins the halves again: high 1 and low 5 give 4294967301.
    return (static_cast<std::int64_t>(XSyncValueHigh32(value)) << 32) | XSyncValueLow32(value);
}

}  // namespace platform
