/*
 * Builds the photo window's control table and its keyboard focus order. Three helpers fill each
 * form_table::Control with shared defaults: id -1, shown, and a height of 20 unless one is given.
 * The form and focus lists are function-local statics, so each is built on its first call and
 * returned by reference for the rest of the program. The form lists controls in stacking order, so
 * each entry lies above those before it. The focus order names controls by the same strings the
 * form gives them.
 */
#include "photos/resize_photos_form.h"

using namespace form_table;

namespace {

constexpr const char* kAnchors = "anchors";

// Each button made here is 20 pixels high and carries the group name kAnchors as its last field.
// The nine crop anchors and the three Resize choices all use it.
Control radio(const char* name, const char* caption, int left, int top, int width, unsigned flags = kNone) {
    return {name,  -1, Kind::RadioButton, caption, Align::Default, left, top,
            width, 20, Shown::Yes,        flags,   kAnchors};
}

// Labels are always 20 pixels high and have no group.
Control label(const char* name, const char* caption, int left, int top, int width,
              Align align = Align::Default, unsigned flags = kNone) {
    return {name, -1, Kind::Label, caption, align, left, top, width, 20, Shown::Yes, flags};
}

// Unlike label() and radio(), the height is given by the caller, and flags come before align.
Control control(const char* name, Kind kind, const char* caption, int left, int top, int width, int height,
                unsigned flags = kNone, Align align = Align::Default) {
    return {name, -1, kind, caption, align, left, top, width, height, Shown::Yes, flags};
}

}  // namespace

// The initial texts match the window's starting state: "20" and "25" in dow and doh are the 20 x
// 25 mm that ow_ and oh_ start with, and 300 is the starting resolution. Only "cc" among the
// anchors and "rauto" among the Resize choices start ticked. pict_type's caption lists its
// segments separated by "|". The dest, home and depth fields are disabled, so they only show
// values.
const std::vector<Control>& resize_photos_form() {
    static const std::vector<Control> form{
        // The frame `rect` around the preview is made by the window, under `card`.
        control("card", Kind::Canvas, "", 170, 149, 200, 250),
        label("Label1", "Width", 141, 482, 50, Align::Right),
        label("Label2", "Height", 339, 482, 38, Align::Right),
        control("dow", Kind::TextField, "20", 196, 481, 50, 22, kNone, Align::Right),
        control("doh", Kind::TextField, "25", 283, 482, 50, 22, kNone, Align::Right),
        control("PushButton1", Kind::PushButton, "Change", 228, 513, 80, 20),
        control("PushButton2", Kind::PushButton, "Restore", 410, 513, 80, 20),
        control("res", Kind::TextField, "300", 483, 481, 42, 22),
        label("Label7", "Resolution", 412, 483, 67),
        control("destbox", Kind::GroupBox, "Destination folder", 443, 367, 194, 78),
        control("dest", Kind::TextArea, "", 450, 390, 180, 49, kDisabled),
        control("homebox", Kind::GroupBox, "Home folder", 174, 58, 194, 78),
        control("home", Kind::TextArea, "", 181, 80, 180, 49, kDisabled),
        control("GroupBox1", Kind::GroupBox, "Crop", 427, 262, 81, 93),
        radio("tl", "", 435, 286, 20),
        radio("tc", "", 459, 286, 20),
        radio("tr", "", 482, 286, 20),
        radio("cr", "", 482, 307, 20),
        radio("cc", "", 459, 307, 20, kTicked),
        radio("cl", "", 435, 307, 20),
        radio("br", "", 482, 329, 20),
        radio("bc", "", 459, 329, 20),
        radio("bl", "", 435, 329, 20),
        // The swatch `ccolor` is made by the window.
        control("touch", Kind::CheckBox, "Touch Up", 224, 419, 84, 20),
        control("bs", Kind::TextField, "5", 315, 419, 31, 22),
        control("PushButton3", Kind::PushButton, "Rotate CW", 540, 284, 97, 20),
        control("PushButton4", Kind::PushButton, "Rotate CCW", 539, 316, 97, 20),
        control("rang", Kind::TextField, "90", 642, 299, 38, 22),
        control("PushButton5", Kind::PushButton, "Skip", 502, 513, 80, 20),
        control("PushButton6", Kind::PushButton, "Save", 597, 513, 80, 20),
        control("depth", Kind::TextField, "8", 599, 482, 33, 22, kDisabled),
        label("Label8", "Depth", 552, 484, 40),
        control("GroupBox2", Kind::GroupBox, "Resize", 435, 58, 245, 64),
        radio("rauto", "Auto", 443, 89, 65, kTicked),
        radio("rwidth", "Width", 508, 88, 65),
        radio("rheight", "Height", 584, 88, 65),
        control("indexlist", Kind::CheckBox, "Index", 642, 425, 60, 20),
        control("all", Kind::CheckBox, "All", 642, 484, 60, 20),
        control("pict_type", Kind::SegmentedControl, "ORG|JPEG|PNG", 550, 452, 129, 24),
        control("o_res", Kind::TextField, "", 483, 457, 42, 22, kReadOnly),
        label("Label9", "Original", 412, 459, 67),
        control("zoom", Kind::Slider, "", 435, 124, 100, 23),
        control("hor", Kind::Slider, "", 435, 153, 100, 23),
        control("ver", Kind::Slider, "", 435, 182, 100, 23),
        label("Label4", "Horizontal", 558, 149, 72),
        label("Label5", "Vertical", 558, 177, 49),
        label("Label6", "Brightness", 558, 209, 72),
        control("bright", Kind::Slider, "", 435, 213, 100, 23),
        label("Label10", "Contrast", 558, 240, 72),
        control("contrast", Kind::Slider, "", 435, 245, 100, 23),
        label("Label3", "Zoom", 558, 120, 49),
        label("br_value", "0", 642, 209, 38),
        label("cr_value", "0", 642, 240, 49),
        control("red", Kind::Slider, "", 718, 183, 100, 23),
        control("green", Kind::Slider, "", 718, 213, 100, 23),
        control("blue", Kind::Slider, "", 718, 245, 100, 23),
        label("Label11", "Adjust RGB", 714, 156, 97, Align::Centre),
        label("Label12", "R", 692, 179, 20, Align::Right),
        label("Label13", "G", 692, 213, 20, Align::Right),
        label("Label14", "B", 692, 242, 20, Align::Right),
        control("invert_iamge", Kind::CheckBox, "Invert Image", 56, 147, 100, 20),
        label("Label15", "mm", 253, 483, 31),
        label("Label16", "To enter a value in inches or cm e.g. .8in or 2cm", 141, 458, 250, Align::Centre,
              kFont10),
    };
    // Callers get a reference to the one static table, so they must not expect a copy.
    return form;
}

// Labels, group boxes, the canvas and the radio buttons are left out, so Tab never lands on them.
// Every name here must match a form entry's name exactly.
const std::vector<const char*>& resize_photos_focus_order() {
    static const std::vector<const char*> order{
        "dow",         "doh",         "PushButton1", "zoom",         "hor", "ver",         "bright",
        "PushButton2", "res",         "contrast",    "touch",        "bs",  "PushButton3", "PushButton4",
        "rang",        "PushButton5", "PushButton6", "indexlist",    "all", "pict_type",   "o_res",
        "red",         "green",       "blue",        "invert_iamge",
    };
    // Returned by reference to the static list built on the first call.
    return order;
}
