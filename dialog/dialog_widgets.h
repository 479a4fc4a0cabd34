#pragma once

#include <functional>
#include <string>
#include <vector>

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Scrollbar.H>

namespace dialog {

// The dialog's window. Its frame offers neither resizing nor maximising
// nor minimising.
class DialogWindow : public Fl_Double_Window {
public:
    DialogWindow(int w, int h, const char* title) : Fl_Double_Window(w, h, title) {}
    // Told when the window, once shown, is unmapped (minimised, or hidden by
    // another client) and when it is mapped again.
    void OnMapChange(std::function<void(bool mapped)> changed) { mapChanged_ = std::move(changed); }
    void show() override;
    int handle(int event) override;

private:
    std::function<void(bool)> mapChanged_;
};

// From now to the end of the run, an X protocol error is one line on stderr
// and nothing more, errors of requests already sent included. For the
// dialog's closing: a request about a window that is going (a swap of the
// preview's) must not end a run whose settings are saved with the exit
// status 1 of Xlib's own handler, which is the one in force (FLTK was given
// an open display and installed none).
void ReportXErrorsFromNowOn();

// A group whose Tab and Shift+Tab walk a fixed list of controls, wrapping
// round at both ends; a control that is disabled or hidden is passed over.
// The first control that takes the focus gets it when the window opens.
class TabOrderGroup : public Fl_Group {
public:
    TabOrderGroup(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {}
    // Also reorders the group's children so that FLTK's own first-focus
    // and arrow-key moves follow the same order.
    void SetTabOrder(std::vector<Fl_Widget*> order);
    const std::vector<Fl_Widget*>& TabOrder() const { return order_; }
    int handle(int event) override;

private:
    bool MoveFocus(int step);
    std::vector<Fl_Widget*> order_;
};

// The four-place year: a key or a paste that would put anything but digits
// in it, or more than four, beeps and changes nothing (the selection and
// the cursor stay). Unfinished (YearUnfinished: empty, or typed in and
// short of four places), it can be left like any control, but not saved.
class YearInput : public Fl_Input {
public:
    YearInput(int x, int y, int w, int h);
    bool Unfinished() const;
    int handle(int event) override;

private:
    bool Refuses(const char* inserted, int length) const;
    bool edited_ = false;
};

// A push button that Enter presses too while it has the focus (never
// otherwise: the dialog has no default button); Space presses it as well.
class PushButton : public Fl_Button {
public:
    PushButton(int x, int y, int w, int h, const char* label) : Fl_Button(x, y, w, h, label) {}
    int handle(int event) override;
};

// A drop-down list that also steps its choice with the Up and Down keys,
// as such lists do elsewhere; Space still opens it.
class DropDownList : public Fl_Choice {
public:
    DropDownList(int x, int y, int w, int h) : Fl_Choice(x, y, w, h) {}
    int handle(int event) override;
};

// The delay's scroll bar: it takes the focus, shows it with a dotted frame
// and moves with the arrow keys only while it has it.
class DelayScrollBar : public Fl_Scrollbar {
public:
    DelayScrollBar(int x, int y, int w, int h) : Fl_Scrollbar(x, y, w, h) {}
    int handle(int event) override;
    void draw() override;
};

// The folder list: rows of a fixed height, no "@" formatting of names. The
// arrow keys choose a line, Home and End the first and the last; Enter runs
// the callback, as a double click does.
class FolderList : public Fl_Hold_Browser {
public:
    FolderList(int x, int y, int w, int h, int rowHeight);
    int handle(int event) override;
    int RowHeight() const { return rowHeight_; }
    // How many whole rows the list shows.
    int VisibleRows() const;
    void SetRowHeight(int rowHeight) { rowHeight_ = rowHeight; }

protected:
    int item_height(void* item) const override;

private:
    int rowHeight_;
};

// A label that looks like a link: blue, underlined, a hand pointer over it.
// The text is drawn as it stands ("@" is not a symbol).
class LinkLabel : public Fl_Button {
public:
    LinkLabel(int x, int y, int w, int h, const std::string& text, Fl_Fontsize size);
    const std::string& Text() const { return text_; }
    int handle(int event) override;
    void draw() override;

private:
    std::string text_;
};

// FLTK reads "@" in a label as the start of a symbol; "@@" shows one "@".
std::string LabelText(const std::string& text);

}  // namespace dialog
