#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class Fl_Window;

namespace platform {

// The base of the errors that the application's guard shows in its standard
// error box (conversion errors, failed settings writes, ...).
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the application-wide message hook is told about. Every input event of
// every window arrives here, and so does every tick of a form's timer.
enum class MessageKind {
    KeyDown,
    KeyUp,
    ButtonDown,
    ButtonUp,
    Wheel,
    MouseMove,
    Activation,  // the program's window lost (or regained) the activation
    Timer,
    Other,
};

struct Message {
    MessageKind kind = MessageKind::Other;
    int x = 0;  // pointer x on the screen, for MouseMove
    int y = 0;
};

// A top-level window of the program with the handlers its form gives it.
class TForm {
public:
    virtual ~TForm() = default;

    // The platform window behind the form, created by the form itself.
    virtual Fl_Window* Window() = 0;

    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormResize() {}
    virtual void FormHide() {}
    virtual void FormClose() {}

    // Asks the form to close: runs FormClose, and if this is the main form,
    // ends the application's message loop.
    void Close();

    bool Closed() const { return closed_; }
    bool Shown() const { return shown_; }

private:
    friend class TApplication;
    bool closed_ = false;
    bool shown_ = false;
};

// A timer whose events come from the FLTK loop, paced by its own clock: each
// tick is due one interval after the previous one was due, so the spacing
// stays steady without busy-waiting and does not drift by the time a tick
// takes. The ticks come through a file descriptor (a timerfd) that the loop
// polls together with the X connection and the signal pipe, so input and
// signals are seen between any two ticks, even at an interval of zero (as
// fast as the machine allows). FLTK's own timeouts would not do: a timeout
// re-armed from its callback is made earlier by how late it ran, and FLTK
// runs timeouts that are due back to back inside one wait without reading
// any input.
class TTimer {
public:
    explicit TTimer(std::function<void()> onTimer);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    void SetIntervalMicroseconds(long microseconds);
    long IntervalMicroseconds() const { return intervalUs_; }
    void SetEnabled(bool enabled);
    // Enables the timer with its first tick as soon as the loop is idle,
    // then ticks at the interval.
    void StartAtOnce();
    bool Enabled() const { return enabled_; }

    // A timer more than this far behind (a long frame, a box's own loop)
    // starts its pace again from now instead of catching up with a burst of
    // ticks, in nanoseconds.
    static constexpr long long kMaxLagNanoseconds = 50'000'000;

    // When the tick after one due at `due` is due, seen at `now`
    // (nanoseconds on the monotonic clock): one interval later, or `now`
    // when that is more than kMaxLagNanoseconds in the past.
    static long long NextDue(long long due, long long intervalNs, long long now);

private:
    static void OnReady(int fd, void* self);
    void Arm(long long due);
    std::function<void()> onTimer_;
    long intervalUs_ = 1000;
    bool enabled_ = false;
    int fd_ = -1;
    long long due_ = 0;  // when the next tick is due, nanoseconds on the monotonic clock
};

class TApplication {
public:
    void Initialize();
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& Title() const { return title_; }

    // Forms are created in order; the first one is the main form, which Run
    // shows and whose closing ends the loop. The application owns them.
    template <class Form>
    Form* CreateForm() {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        forms_.push_back(std::move(form));
        raw->FormCreate();
        return raw;
    }

    // Shows the main form and dispatches events until it closes; then the
    // forms are destroyed in reverse order of creation, each shown one being
    // hidden first (its FormHide runs).
    void Run();

    // Shows the error in the standard error box, captioned with the title.
    void ShowException(const std::exception& error);

    // The application-wide hook: sees every message before it is handled.
    std::function<void(const Message&)> OnMessage;

    // Shows a form (runs FormShow, then FormResize once the window has its
    // size).
    void ShowForm(TForm& form);

    // Called by timers so that the hook sees their ticks too.
    void NotifyTimer();

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    // Ends the message loop; a message box that is up is taken down too, so
    // that its own loop can't keep the program waiting.
    void Terminate();
    bool Terminated() const { return terminated_; }

    void DestroyForms();

private:
    static int Dispatch(int event, Fl_Window* window);
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    bool terminated_ = false;
};

extern TApplication Application;

}  // namespace platform
