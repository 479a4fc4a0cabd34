#include "dialog/dialog_widgets.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstdio>

#include <algorithm>
#include <string_view>

#include "dialog/year_field.h"
#include "platform/program_name.h"

namespace dialog {

namespace {

// _MOTIF_WM_HINTS given as the functions and decorations the window has,
// the form every window manager reads (some ignore the "all but these"
// form that FLTK writes).
constexpr long kMwmHintsFunctions = 1;
constexpr long kMwmHintsDecorations = 2;
constexpr long kMwmFuncMove = 4, kMwmFuncClose = 32;
constexpr long kMwmDecorBorder = 2, kMwmDecorTitle = 8, kMwmDecorMenu = 16;

int ReportXError(Display* display, XErrorEvent* error) {
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "%s: an X error while the dialog closed, ignored: %s (request %d.%d)\n",
                 platform::kProgramName, text, error->request_code, error->minor_code);
    return 0;
}

}  // namespace

void ReportXErrorsFromNowOn() { XSetErrorHandler(ReportXError); }

void DialogWindow::show() {
    if (shown()) {
        Fl_Double_Window::show();
        return;
    }
    // A window manager reads the hints when it takes the window on, at its
    // first map, and some never again: the server is held from the map to
    // the hints' change, so the manager's first look sees them.
    fl_open_display();
    XGrabServer(fl_display);
    Fl_Double_Window::show();
    if (shown()) {
        // FLTK's fixed-size hints take away resizing and maximising only:
        // moving and closing are all the dialog offers.
        const long hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove | kMwmFuncClose,
                               kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu, 0, 0};
        const Atom motifHints = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
        XChangeProperty(fl_display, fl_xid(this), motifHints, motifHints, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(hints), 5);
    }
    XUngrabServer(fl_display);
    XFlush(fl_display);
}

int DialogWindow::handle(int event) {
    // FLTK hands a shown top-level window FL_HIDE and FL_SHOW when the X
    // server unmaps and maps it (and FL_SHOW as it first shows it).
    if ((event == FL_HIDE || event == FL_SHOW) && shown() && mapChanged_) {
        const int used = Fl_Double_Window::handle(event);
        mapChanged_(event == FL_SHOW);
        return used;
    }
    return Fl_Double_Window::handle(event);
}

void TabOrderGroup::SetTabOrder(std::vector<Fl_Widget*> order) {
    order_ = std::move(order);
    for (int i = 0; i < static_cast<int>(order_.size()); ++i) insert(*order_[i], i);
}

int TabOrderGroup::handle(int event) {
    if (event == FL_KEYBOARD && Fl::event_key() == FL_Tab &&
        !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))) {
        return MoveFocus((Fl::event_state() & FL_SHIFT) ? -1 : 1) ? 1 : 0;
    }
    return Fl_Group::handle(event);
}

bool TabOrderGroup::MoveFocus(int step) {
    const int count = static_cast<int>(order_.size());
    if (count == 0) return false;
    int from = -1;
    for (int i = 0; i < count; ++i)
        if (order_[i]->contains(Fl::focus())) from = i;
    if (from < 0) from = step > 0 ? count - 1 : 0;
    for (int n = 1; n <= count; ++n) {
        Fl_Widget* next = order_[((from + step * n) % count + count) % count];
        if (next->contains(Fl::focus())) return true;  // the only one that can take it
        if (next->take_focus()) return true;
    }
    return false;
}

YearInput::YearInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}

bool YearInput::Unfinished() const { return YearUnfinished(value(), edited_); }

bool YearInput::Refuses(const char* inserted, int length) const {
    return !YearAfterInsert(value(), position(), mark(), std::string_view(inserted, static_cast<std::size_t>(length)));
}

int YearInput::handle(int event) {
    if (event == FL_KEYBOARD && Fl::focus() == this) {
        // A key that inserts its text, as FLTK's input decides: printable,
        // without Ctrl, Alt or Meta.
        const unsigned char first = static_cast<unsigned char>(Fl::event_text()[0]);
        const bool inserts = Fl::event_length() > 0 && !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) &&
                             (first >= 32 && first != 127);
        if (inserts && Refuses(Fl::event_text(), Fl::event_length())) {
            fl_beep(FL_BEEP_ERROR);
            return 1;
        }
    }
    if (event == FL_PASTE && Refuses(Fl::event_text(), Fl::event_length())) {
        fl_beep(FL_BEEP_ERROR);
        return 1;
    }
    const std::string before = value();
    const int used = Fl_Input::handle(event);
    if ((event == FL_KEYBOARD || event == FL_PASTE) && before != value()) edited_ = true;
    return used;
}

int PushButton::handle(int event) {
    if (event == FL_KEYBOARD && Fl::focus() == this &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
        do_callback();
        return 1;
    }
    return Fl_Button::handle(event);
}

int DropDownList::handle(int event) {
    if (event == FL_KEYBOARD && !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
        const int key = Fl::event_key();
        if (key == FL_Up || key == FL_Down) {
            const int items = size() - 1;  // the menu's last entry is its end mark
            const int now = value();
            const int next = now < 0 ? 0 : std::clamp(now + (key == FL_Down ? 1 : -1), 0, items - 1);
            if (next != now) {
                value(next);
                set_changed();
                do_callback();
            }
            return 1;
        }
    }
    return Fl_Choice::handle(event);
}

int DelayScrollBar::handle(int event) {
    switch (event) {
        case FL_FOCUS:
        case FL_UNFOCUS:
            redraw();
            return 1;
        case FL_SHORTCUT: return 0;  // arrow keys move it only while it has the focus
        case FL_PUSH:
            if (Fl::visible_focus()) take_focus();
            return Fl_Scrollbar::handle(event);
        default: return Fl_Scrollbar::handle(event);
    }
}

void DelayScrollBar::draw() {
    Fl_Scrollbar::draw();
    if (Fl::focus() == this && Fl::visible_focus()) {
        // Inside the two arrow buttons, over the trough.
        const int arrow = h();
        fl_color(FL_BLACK);
        fl_line_style(FL_DOT);
        fl_rect(x() + arrow + 1, y() + 2, w() - 2 * arrow - 2, h() - 4);
        fl_line_style(FL_SOLID);
    }
}

FolderList::FolderList(int x, int y, int w, int h, int rowHeight)
    : Fl_Hold_Browser(x, y, w, h), rowHeight_(rowHeight) {
    format_char(0);  // a folder named "@b..." is shown as it is, not in bold
}

int FolderList::handle(int event) {
    if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
        do_callback();
        return 1;
    }
    if (event == FL_KEYBOARD && (Fl::event_key() == FL_Home || Fl::event_key() == FL_End) && size() > 0 &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
        const int line = Fl::event_key() == FL_Home ? 1 : size();
        value(line);
        make_visible(line);
        set_changed();
        do_callback();
        return 1;
    }
    return Fl_Hold_Browser::handle(event);
}

int FolderList::item_height(void*) const { return rowHeight_; }

int FolderList::VisibleRows() const {
    const int rows = (h() - Fl::box_dh(box())) / rowHeight_;
    return rows < 1 ? 1 : rows;
}

LinkLabel::LinkLabel(int x, int y, int w, int h, const std::string& text, Fl_Fontsize size)
    : Fl_Button(x, y, w, h), text_(text) {
    copy_label(LabelText(text).c_str());
    labelcolor(fl_rgb_color(64, 128, 255));
    labelsize(size);
    labelfont(FL_HELVETICA);
    align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    box(FL_FLAT_BOX);
    color(FL_BLACK);
    visible_focus(0);
}

int LinkLabel::handle(int event) {
    if (event == FL_ENTER) window()->cursor(FL_CURSOR_HAND);
    if (event == FL_LEAVE) window()->cursor(FL_CURSOR_DEFAULT);
    return Fl_Button::handle(event) || event == FL_ENTER || event == FL_LEAVE;
}

void LinkLabel::draw() {
    Fl_Button::draw();
    // The underline runs under the text as drawn: measured on the text
    // itself, since the label's "@@" stands for one character.
    fl_font(labelfont(), labelsize());
    const int width = static_cast<int>(fl_width(text_.c_str()) + 0.5);
    fl_color(labelcolor());
    const int baseline = y() + (h() + labelsize()) / 2;
    // FLTK keeps a label aligned left or right 3 pixels from the edge.
    const int left = (align() & FL_ALIGN_RIGHT) ? x() + w() - 3 - width : x() + 3;
    fl_line(left, baseline, left + width - 1, baseline);
}

std::string LabelText(const std::string& text) {
    std::string label;
    for (char c : text) {
        label += c;
        if (c == '@') label += '@';
    }
    return label;
}

}  // namespace dialog
