// The dialog's layout in the fonts FLTK finds on this machine: every text
// shows whole, no control lies over another, and the folder list shows only
// whole rows. Needs an X display (run under Xvfb).
#include "dialog/settings_dialog.h"

// Before FLTK's headers, which bring in X11's None macro.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dialog/dialog_widgets.h"
#include "platform/application.h"
#include "tests/support/scratch_dir.h"

namespace dialog {
using support::ScratchDir;
using support::WriteFile;
namespace {

struct Rect {
    int x, y, w, h;
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

Rect Bounds(const Fl_Widget* w) { return {w->x(), w->y(), w->w(), w->h()}; }

std::string Name(const Fl_Widget* w) {
    return w->label() ? std::string("\"") + w->label() + "\"" : "a control at " + std::to_string(w->x()) + "," + std::to_string(w->y());
}

// The width of a label's text, and its height: a label that wraps is
// measured in lines as wide as its box inside FLTK's 3-pixel margins.
std::pair<int, int> LabelSize(const Fl_Widget* w) {
    if (!w->label() || !*w->label()) return {0, 0};
    fl_font(w->labelfont(), w->labelsize());
    int tw = (w->align() & FL_ALIGN_WRAP) ? w->w() - 6 : 0, th = 0;
    fl_measure(w->label(), tw, th, 1);  // "@@" is one character
    return {tw, th};
}

int LabelWidth(const Fl_Widget* w) { return LabelSize(w).first; }

int TextWidth(const char* text, Fl_Font font, Fl_Fontsize size) {
    fl_font(font, size);
    return static_cast<int>(fl_width(text) + 0.999);
}

// Where each widget's text is drawn, by FLTK's own rules for the kinds the
// dialog uses.
struct Ink {
    const Fl_Widget* widget;
    Rect area;  // where its text lies
};

class DialogLayout : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Fl::w(), 0) << "needs an X display";
        form_ = std::make_unique<SettingsDialog>();
        window_ = form_->Window();
        Collect(window_);
    }

    void Collect(Fl_Group* group) {
        for (int i = 0; i < group->children(); ++i) {
            Fl_Widget* child = group->child(i);
            if (dynamic_cast<Fl_Gl_Window*>(child)) continue;
            if (Fl_Group* inner = child->as_group(); inner && !dynamic_cast<Fl_Browser_*>(child)) {
                groupBox_ = inner;
                Collect(inner);
                continue;
            }
            widgets_.push_back(child);
        }
    }

    std::vector<Ink> Inks() const {
        std::vector<Ink> inks;
        for (const Fl_Widget* w : widgets_) {
            const int tw = LabelWidth(w);
            if (dynamic_cast<const Fl_Check_Button*>(w)) {
                // The box is labelsize square, 2 in from the left, the text 2 after it.
                inks.push_back({w, {w->x() + w->labelsize() + 4, w->y(), tw, w->h()}});
            } else if (auto* link = dynamic_cast<const LinkLabel*>(w)) {
                const int width = TextWidth(link->Text().c_str(), w->labelfont(), w->labelsize());
                const int left = (w->align() & FL_ALIGN_RIGHT) ? w->x() + w->w() - 3 - width : w->x() + 3;
                inks.push_back({w, {left, w->y(), width, w->h()}});
            } else if (dynamic_cast<const Fl_Box*>(w)) {
                const auto [width, height] = LabelSize(w);
                if (width > 0) inks.push_back({w, {w->x() + 3, w->y(), width, height}});
            }
        }
        return inks;
    }

    // Every text lies inside its own control and the group box, over no
    // other control.
    void ExpectLabelsWhole() const;

    std::unique_ptr<SettingsDialog> form_;
    Fl_Window* window_ = nullptr;
    Fl_Group* groupBox_ = nullptr;
    std::vector<Fl_Widget*> widgets_;
};

TEST_F(DialogLayout, LabelsShowWholeAndClearOfOtherControls) { ExpectLabelsWhole(); }

// Five digits and more go on in a second line below the count's first.
TEST_F(DialogLayout, ThePictureCountFitsFiveDigitsAndMore) {
    ScratchDir many;
    for (int i = 0; i < 10000; ++i) WriteFile(many / (std::to_string(i) + ".jpg"), "");
    platform::Application.ShowForm(*form_);
    form_->ChangeDirectory(many.Path());
    ASSERT_EQ(form_->PictureCountText(), "10000 Pictures In Directory  ");
    const Fl_Box* count = nullptr;
    for (const Fl_Widget* w : widgets_)
        if (auto* b = dynamic_cast<const Fl_Box*>(w); b && b->label() && form_->PictureCountText() == b->label()) count = b;
    ASSERT_NE(count, nullptr) << "the label shows the count";
    EXPECT_LE(LabelSize(count).second, count->h()) << "its lines are cut off";
    ExpectLabelsWhole();
    window_->hide();
}

void DialogLayout::ExpectLabelsWhole() const {
    ASSERT_NE(groupBox_, nullptr);
    const Rect inside{groupBox_->x() + 2, groupBox_->y() - 8, groupBox_->w() - 4, groupBox_->h() + 6};
    for (const Ink& ink : Inks()) {
        SCOPED_TRACE(Name(ink.widget));
        // Its own box holds the text (a box may be wider than its text).
        const Rect own = Bounds(ink.widget);
        EXPECT_LE(ink.area.x + ink.area.w, own.x + own.w) << "runs out of its control";
        EXPECT_LE(ink.area.y + ink.area.h, own.y + own.h) << "runs out of its control below";
        EXPECT_GE(ink.area.x, inside.x);
        EXPECT_LE(ink.area.x + ink.area.w, inside.x + inside.w) << "runs out of the group box";
        for (const Fl_Widget* other : widgets_) {
            if (other == ink.widget || dynamic_cast<const Fl_Box*>(other)) continue;
            EXPECT_FALSE(ink.area.Overlaps(Bounds(other))) << "runs into " << Name(other);
        }
    }
}

TEST_F(DialogLayout, ControlsDoNotOverlap) {
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        for (std::size_t j = i + 1; j < widgets_.size(); ++j) {
            const Fl_Widget* a = widgets_[i];
            const Fl_Widget* b = widgets_[j];
            if (dynamic_cast<const Fl_Box*>(a) || dynamic_cast<const Fl_Box*>(b)) continue;
            EXPECT_FALSE(Bounds(a).Overlaps(Bounds(b))) << Name(a) << " and " << Name(b);
        }
    }
}

TEST_F(DialogLayout, ListItemsAndTheYearFitTheirFields) {
    int choices = 0, inputs = 0;
    for (const Fl_Widget* w : widgets_) {
        if (auto* choice = dynamic_cast<const Fl_Choice*>(w)) {
            ++choices;
            // Text from 5 in to the arrow button, which is h - 4 wide (at most 20).
            const int arrow = std::min(20, choice->h() - 4);
            const int room = choice->w() - arrow - 3 - 2;
            for (int i = 0; i < choice->size() - 1; ++i) {
                const char* item = choice->menu()[i].label();
                EXPECT_LE(TextWidth(item, choice->textfont(), choice->textsize()), room)
                    << item << " in a list " << choice->w() << " wide";
            }
        } else if (auto* input = dynamic_cast<const Fl_Input*>(w)) {
            ++inputs;
            // Four digits, 3 pixels of margin each side inside a 2-pixel frame.
            EXPECT_LE(TextWidth("0000", input->textfont(), input->textsize()) + 10, input->w());
            EXPECT_GE(input->h(), fl_height(input->textfont(), input->textsize()) + 4);
        }
    }
    EXPECT_EQ(choices, 5);
    EXPECT_EQ(inputs, 1);
}

TEST_F(DialogLayout, TheFolderListShowsWholeRowsAndALongPathShortened) {
    ScratchDir scratch;
    const std::string deep =
        scratch / "a-folder-with-a-rather-long-name/and-another-one-below-it/photos";
    std::filesystem::create_directories(deep);
    form_->ChangeDirectory(deep);
    ASSERT_EQ(form_->CurrentDirectory(), deep);
    // The path is measured in the dialog's font as the dialog is shown.
    platform::Application.ShowForm(*form_);
    const Fl_Browser_* list = nullptr;
    const Fl_Box* path = nullptr;
    for (const Fl_Widget* w : widgets_) {
        if (auto* l = dynamic_cast<const Fl_Browser_*>(w)) list = l;
        if (auto* b = dynamic_cast<const Fl_Box*>(w); b && b->tooltip() && deep == b->tooltip()) path = b;
    }
    ASSERT_NE(list, nullptr);
    ASSERT_NE(path, nullptr) << "the path label keeps the whole path in its tooltip";
    // Inside its 2-pixel frame, with or without the horizontal scroll bar.
    const int inner = list->h() - 4;
    EXPECT_EQ(inner % 16, 0) << inner;
    EXPECT_EQ((inner - Fl::scrollbar_size()) % 16, 0) << inner;
    const int shown = LabelWidth(path);
    EXPECT_LE(shown, path->w() - 6) << path->label();
    EXPECT_NE(std::string(path->label()).find("\xE2\x80\xA6"), std::string::npos) << path->label();
    EXPECT_NE(std::string(path->label()).find("photos"), std::string::npos) << "the end stays";
    window_->hide();
}

}  // namespace
}  // namespace dialog
