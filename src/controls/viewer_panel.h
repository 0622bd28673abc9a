#pragma once

#include "controls/form_table.h"
#include "shared/page_view/page_measure.h"
#include "shared/page_view/page_view.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QScrollBar;
class QSlider;
class QWidget;
class canvas;
class module_window;
class pdf_drop_button;

// What one window's page viewer has of its own: the fit box of its page
// canvas, the panel's controls it places elsewhere, the rows only it has and
// its keyboard order. The panel's own table gives every other control.
struct viewer_panel_form {
    // A panel control at another place than the panel's table gives it.
    struct place {
        const char* name;
        int left, top, width, height;
    };

    double fit_width = 0;
    double fit_height = 0;
    // The name of the line set that frames the page on show.
    const char* frame_set = "frame";
    // The corner the measuring counts from once the window has opened.
    int opening_anchor = page_measure::kBottomLeft;
    std::vector<place> moved;
    std::vector<form_table::Control> own_rows;
    std::vector<const char*> focus_order;
};

// What a window adds to the panel's handlers; each may be left empty.
struct viewer_panel_hooks {
    // The files the select button's open dialog gives; empty when cancelled.
    std::function<QStringList()> choose_files;
    // After a press on the page has been measured.
    std::function<void()> measured;
    // After the page on show has been fitted or zoomed.
    std::function<void()> view_changed;
    // After a change of measure mode has reset the rows.
    std::function<void()> mode_changed;
};

// A page viewer on a module window: one PDF, dropped on the select button or
// the page canvas or chosen through the button, is held open in the engine
// and shown one page at a time at the resolution typed in; the page is
// zoomed, scrolled and paged through, and positions, distances, centres and
// margins are measured on it in the preferred unit, by click or by a dragged
// box. The PDF view window is one; the variable-data window's preview tab is
// the other.
class viewer_panel : public QObject {
    Q_OBJECT

public:
    // Builds the panel's controls on `window` (on `page` when it is a tab
    // page) and connects them to the handlers.
    viewer_panel(module_window& window, viewer_panel_form form, QWidget* page = nullptr);

    void set_hooks(viewer_panel_hooks hooks) { hooks_ = std::move(hooks); }

    // Every control of the panel by its name; the line sets by member.
    const form_controls& form() const { return form_; }
    QWidget* control(const QString& name) const { return form_.control(name); }
    QWidget* member(const QString& name, int index) const { return form_.member(name, index); }
    pdf_drop_button* pdf_view_button() const;
    canvas* pdf_canvas() const;
    QLineEdit* page_field() const;
    QLineEdit* view_res() const;
    QLineEdit* field(const char* name) const;
    QSlider* zoom() const;
    QScrollBar* hor() const;
    QScrollBar* ver() const;
    QComboBox* measure_mode() const;
    QComboBox* anchor() const;
    QCheckBox* successive() const;
    QLabel* p1_label() const;
    QLabel* p2_label() const;

    // The display of the page on show.
    const page_view& view() const { return view_; }
    bool viewing() const { return viewing_; }
    const QString& view_pdf() const { return view_pdf_; }
    int c_point() const { return c_point_; }

    // The window's open and close steps for the panel: opening leaves no
    // document and navigation disabled; closing lets the document go and
    // keeps the picture.
    void open();
    void close();

    // File choice and paging.
    void pdf_canvas_DropObject(const QStringList& paths);
    void pdf_view_button_Action();
    void first_button_Action();
    void Prev_button_Action();
    void next_button_Action();
    void last_button_Action();
    void go_button_Action();
    void page_field_KeyUp(int key);
    void enable_nav();
    void disable_nav();

    // Display.
    void zoom_ValueChanged();
    void live_Action();
    void hor_ValueChanged();
    void ver_ValueChanged();

    // Measuring. Positions on the canvas are canvas pixels; the margins box
    // takes window coordinates.
    void pdf_canvas_MouseDown(QPoint at);
    void p1_label_MouseDown();
    void p2_label_MouseDown();
    void clear_button_Action();
    void successive_Action();
    void measure_mode_Change();
    void anchor_Change();
    // True when the press started a margins box.
    bool Event_MouseDown(QPoint at);
    void Event_MouseDrag(QPoint at);
    void Event_MouseUp(QPoint at);

    // A press, drag and release in window coordinates, as the canvas or the
    // window itself hears them: a press that starts a box owns the drag and
    // release that follow. True when the press started one.
    bool box_press(QPoint at);
    void box_drag(QPoint at);
    void box_release(QPoint at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_form(QWidget* page);
    void connect_form();

    void choose(const QString& file);
    void do_view_action();
    void show_page();
    void scale_pic(const QImage& picture, double resolution);
    void drop_page();
    void repaint_page();
    QRect canvas_rect() const;

    page_measure::point_rows rows() const;
    void show_rows(const page_measure::point_rows& r);
    void clear_points();
    void set_point_color();
    void set_active_point(int point);
    void draw_box();

    module_window& window_;
    // What the controls stand on: the window, or the tab page. Its presses
    // outside the controls reach the margins box.
    QWidget* host_ = nullptr;
    const viewer_panel_form desc_;
    viewer_panel_hooks hooks_;
    form_controls form_;
    // Where the canvas and its scroll bars lie in the form; the canvas keeps
    // its corner, the bars their other side, whatever size the page gives them.
    QPoint canvas_corner_;
    QRect hor_form_;
    QRect ver_form_;

    page_view view_;
    page_measure::rubber_band band_;
    bool viewing_ = false;
    QString view_pdf_;
    int c_point_ = 1;
    bool box_pressed_ = false;
};
