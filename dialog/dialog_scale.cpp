#include "dialog/dialog_scale.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Window.H>

#include <vector>

#include "dialog/dialog_widgets.h"

namespace dialog {

namespace {

struct Placed {
    Fl_Widget* widget;
    int x, y, w, h;
};

// The window's controls, each before the ones inside it, with their places
// (a browser's own scroll bars are its to place).
void Collect(Fl_Group& group, std::vector<Placed>& placed) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        placed.push_back({child, child->x(), child->y(), child->w(), child->h()});
        if (Fl_Group* inner = child->as_group(); inner && !dynamic_cast<Fl_Browser_*>(child))
            Collect(*inner, placed);
    }
}

void ScaleFonts(Fl_Widget& widget, int scale) {
    widget.labelsize(widget.labelsize() * scale);
    if (auto* input = dynamic_cast<Fl_Input_*>(&widget)) input->textsize(input->textsize() * scale);
    if (auto* menu = dynamic_cast<Fl_Menu_*>(&widget)) menu->textsize(menu->textsize() * scale);
    if (auto* browser = dynamic_cast<Fl_Browser_*>(&widget)) {
        browser->textsize(browser->textsize() * scale);
        const int bar = browser->scrollbar_size() ? browser->scrollbar_size() : Fl::scrollbar_size();
        browser->scrollbar_size(bar * scale);
    }
    if (auto* folders = dynamic_cast<FolderList*>(&widget)) folders->SetRowHeight(folders->RowHeight() * scale);
}

}  // namespace

void ScaleWindow(Fl_Window& window, int scale) {
    if (scale <= 1) return;
    std::vector<Placed> placed;
    Collect(window, placed);
    window.labelsize(window.labelsize() * scale);
    window.size(window.w() * scale, window.h() * scale);
    // Each control placed anew, the groups before what they hold: a group's
    // own resizing moves its controls in proportion, but not those that
    // stand out of it (the links on the group box's edge), so each is set.
    for (const Placed& p : placed) {
        ScaleFonts(*p.widget, scale);
        p.widget->resize(p.x * scale, p.y * scale, p.w * scale, p.h * scale);
    }
}

}  // namespace dialog
