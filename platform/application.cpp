#include "platform/application.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/exit_watchdog.h"
#include "platform/message_box.h"
#include "platform/program_name.h"

namespace platform {

TApplication Application;

namespace {

constexpr long long kNanosecondsPerSecond = 1'000'000'000;

long long MonotonicNanoseconds() {
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

// The X event behind FLTK's focus event is a focus notice that a keyboard
// grab caused.
bool GrabFocusNotice() {
    if (fl_xevent == nullptr) return false;
    const XEvent& e = *fl_xevent;
    if (e.type != FocusIn && e.type != FocusOut) return false;
    return e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab;
}

}  // namespace

void TForm::Close() {
    if (closed_) return;
    closed_ = true;
    FormClose();
    if (Application.MainForm() == this) Application.Terminate();
}

TTimer::TTimer(std::function<void()> onTimer) : onTimer_(std::move(onTimer)) {}

TTimer::~TTimer() {
    SetEnabled(false);
    if (fd_ >= 0) close(fd_);
}

long long TTimer::NextDue(long long due, long long intervalNs, long long now) {
    const long long next = due + intervalNs;
    return next < now - kMaxLagNanoseconds ? now : next;
}

void TTimer::Arm(long long due) {
    if (fd_ < 0) {
        fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ < 0) {
            std::perror("kxorb-saver: timerfd_create");
            return;
        }
    }
    due_ = due;
    itimerspec when {};
    // A zero time would disarm the timer; any time in the past fires at once.
    const long long at = std::max(due, 1LL);
    when.it_value.tv_sec = static_cast<time_t>(at / kNanosecondsPerSecond);
    when.it_value.tv_nsec = static_cast<long>(at % kNanosecondsPerSecond);
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr);
}

void TTimer::SetIntervalMicroseconds(long microseconds) {
    intervalUs_ = microseconds > 0 ? microseconds : 0;
    if (enabled_) Arm(MonotonicNanoseconds() + intervalUs_ * 1000LL);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) {
        Arm(MonotonicNanoseconds() + intervalUs_ * 1000LL);
        if (fd_ >= 0) Fl::add_fd(fd_, FL_READ, OnReady, this);
    } else if (fd_ >= 0) {
        Fl::remove_fd(fd_);
        const itimerspec off {};
        timerfd_settime(fd_, 0, &off, nullptr);
    }
}

void TTimer::StartAtOnce() {
    const bool wasEnabled = enabled_;
    enabled_ = true;
    Arm(MonotonicNanoseconds());
    if (!wasEnabled && fd_ >= 0) Fl::add_fd(fd_, FL_READ, OnReady, this);
}

void TTimer::OnReady(int fd, void* self) {
    auto* timer = static_cast<TTimer*>(self);
    std::uint64_t expirations = 0;
    if (read(fd, &expirations, sizeof expirations) != static_cast<ssize_t>(sizeof expirations)) return;
    if (!timer->enabled_) return;
    // Schedule the next tick first, from when this one was due, so the pace
    // does not drift by the time the tick takes.
    timer->Arm(NextDue(timer->due_, timer->intervalUs_ * 1000LL, MonotonicNanoseconds()));
    Application.NotifyTimer();
    if (timer->onTimer_) timer->onTimer_();
}

void TApplication::Initialize() {
    Fl::event_dispatch(&TApplication::Dispatch);
}

void TApplication::NotifyTimer() {
    ExitWatchdogBeat();
    if (OnMessage) OnMessage(Message{MessageKind::Timer, 0, 0});
}

int TApplication::Dispatch(int event, Fl_Window* window) {
    ExitWatchdogBeat();
    if (Application.OnMessage) {
        Message message;
        switch (event) {
            case FL_KEYDOWN: message.kind = MessageKind::KeyDown; break;
            case FL_KEYUP: message.kind = MessageKind::KeyUp; break;
            case FL_PUSH: message.kind = MessageKind::ButtonDown; break;
            case FL_RELEASE: message.kind = MessageKind::ButtonUp; break;
            case FL_MOUSEWHEEL: message.kind = MessageKind::Wheel; break;
            case FL_MOVE:
            case FL_DRAG:
                message.kind = MessageKind::MouseMove;
                message.x = Fl::event_x_root();
                message.y = Fl::event_y_root();
                break;
            case FL_FOCUS:
            case FL_UNFOCUS:
                // A grab taken or let go (ours or another client's) moves the
                // focus for as long as it lasts: no change of activation.
                message.kind = GrabFocusNotice() ? MessageKind::Other : MessageKind::Activation;
                break;
            default: message.kind = MessageKind::Other; break;
        }
        // Focus changes carry which way they went in x: 1 gained, 0 lost.
        if (message.kind == MessageKind::Activation) message.x = event == FL_FOCUS ? 1 : 0;
        Application.OnMessage(message);
    }
    return Fl::handle_(event, window);
}

void TApplication::ShowForm(TForm& form) {
    Fl_Window* window = form.Window();
    window->show();
    // The GL context and the window's size exist once it is mapped.
    while (!window->shown() && !terminated_) Fl::wait(0.01);
    form.shown_ = true;
    form.FormShow();
    form.FormResize();
}

void TApplication::Run() {
    TForm* main = MainForm();
    if (!main) return;
    if (!terminated_) ShowForm(*main);
    // Round at least four times a second, so the exit watchdog sees a loop
    // that can answer even when no frame is due.
    while (!terminated_ && !main->Closed()) {
        ExitWatchdogBeat();
        if (Fl::wait(0.25) < 0) break;
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    // Only the windows of message boxes: the forms' own windows are taken
    // down with their forms.
    std::vector<Fl_Window*> boxes;
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        const bool isForm = std::any_of(forms_.begin(), forms_.end(), [&](const std::unique_ptr<TForm>& f) {
            return f->Window() == window;
        });
        if (!isForm) boxes.push_back(window);
    }
    for (Fl_Window* box : boxes) box->hide();
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        std::unique_ptr<TForm> form = std::move(forms_.back());
        forms_.pop_back();
        if (form->Shown()) {
            form->FormHide();
            form->shown_ = false;
            if (Fl_Window* window = form->Window()) window->hide();
        }
    }
}

void TApplication::ShowException(const std::exception& error) {
    MessageBox(title_.empty() ? std::string(kProgramName) : title_, error.what(),
               MessageIcon::Error);
}

}  // namespace platform
