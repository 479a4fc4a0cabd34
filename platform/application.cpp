#include "platform/application.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "platform/message_box.h"

namespace platform {

TApplication Application;

void TForm::Close() {
    if (closed_) return;
    closed_ = true;
    FormClose();
    if (Application.MainForm() == this) Application.Terminate();
}

TTimer::TTimer(std::function<void()> onTimer) : onTimer_(std::move(onTimer)) {}

TTimer::~TTimer() { SetEnabled(false); }

void TTimer::SetIntervalMicroseconds(long microseconds) {
    intervalUs_ = microseconds > 0 ? microseconds : 1;
    if (enabled_) {
        Fl::remove_timeout(OnTick, this);
        Fl::add_timeout(intervalUs_ / 1e6, OnTick, this);
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled)
        Fl::add_timeout(intervalUs_ / 1e6, OnTick, this);
    else
        Fl::remove_timeout(OnTick, this);
}

void TTimer::StartAtOnce() {
    if (enabled_) Fl::remove_timeout(OnTick, this);
    enabled_ = true;
    Fl::add_timeout(0.0, OnTick, this);
}

void TTimer::OnTick(void* self) {
    auto* timer = static_cast<TTimer*>(self);
    // Schedule the next tick first: repeat_timeout measures from when this
    // one was due, so the pace does not drift by the time the tick takes.
    Fl::repeat_timeout(timer->intervalUs_ / 1e6, OnTick, self);
    Application.NotifyTimer();
    if (timer->enabled_ && timer->onTimer_) timer->onTimer_();
}

void TApplication::Initialize() {
    Fl::event_dispatch(&TApplication::Dispatch);
}

void TApplication::NotifyTimer() {
    if (OnMessage) OnMessage(Message{MessageKind::Timer, 0, 0});
}

int TApplication::Dispatch(int event, Fl_Window* window) {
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
            case FL_UNFOCUS: message.kind = MessageKind::Activation; break;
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
    while (!terminated_ && !main->Closed()) {
        if (Fl::wait(1.0) < 0) break;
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
    MessageBox(title_.empty() ? std::string("kxorb-saver") : title_, error.what(),
               MessageIcon::Error);
}

}  // namespace platform
