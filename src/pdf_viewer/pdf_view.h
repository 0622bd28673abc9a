#pragma once

#include "controls/form_table.h"
#include "controls/module_window.h"
#include "controls/pdf_run_support.h"
#include "shared/page_view/page_measure.h"
#include "shared/page_view/page_view.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class canvas;
class pdf_drop_button;

// The PDF view module window: one PDF, dropped on the select button or the
// page canvas or chosen through the button, is held open in the engine and
// shown one page at a time at the resolution typed in; the page is zoomed,
// scrolled and paged through, and positions, distances, centres and margins
// are measured on it in the preferred unit, by click or by a dragged box.
class pdf_view : public module_window {
    Q_OBJECT

public:
    explicit pdf_view(QWidget* parent = nullptr);

    // The one window, created (and opened) on first use.
    static pdf_view* instance();

    // The open dialog of the select button, replaceable by tests.
    using FileChooser = pdf_run::FileChooser;
    static FileChooser set_file_chooser(FileChooser chooser);

    // Every control of the form by its name; the line sets by member.
    const form_controls& form() const { return form_; }
    pdf_drop_button* pdf_view_button() const;
    canvas* pdf_canvas() const;
    QLineEdit* page_field() const;
    QLineEdit* view_res() const;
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

    // File choice and paging.
    void pdf_canvas_DropObject(const QStringList& paths);
    void pdf_view_button_Action();
    void do_view_action();
    void first_button_Action();
    void Prev_button_Action();
    void next_button_Action();
    void last_button_Action();
    void go_button_Action();
    void page_field_KeyUp(int key);
    void enable_nav();
    void disable_nav();

    // Display.
    void scale_pic(const QImage& picture, double resolution);
    void zoom_ValueChanged();
    void live_Action();
    void hor_ValueChanged();
    void ver_ValueChanged();

    // Measuring. Positions on the canvas are canvas pixels; the window's own
    // mouse handlers take window coordinates.
    bool pdf_canvas_MouseDown(QPoint at);
    void p1_label_MouseDown();
    void p2_label_MouseDown();
    void clear_button_Action();
    void successive_Action();
    void measure_mode_Change();
    void anchor_Change();
    void save_margins_Action() {}
    bool Event_MouseDown(QPoint at);
    void Event_MouseDrag(QPoint at);
    void Event_MouseUp(QPoint at);
    void clear_points();
    void set_point_color();
    void draw_box();

protected:
    void Event_Open() override;
    void Event_Close() override;
    // The PDF view has no help of its own: it shows the variable-data help.
    void help_button_Action() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Presses on the window itself, outside every control, go to the same
    // handlers as the presses that the canvas passes on.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build_form();
    void connect_form();
    void choose(const QString& file);
    void show_page();
    void drop_page();
    void repaint_page();
    QRect canvas_rect() const;
    page_measure::point_rows rows() const;
    void show_rows(const page_measure::point_rows& rows);
    void set_active_point(int point);

    form_controls form_;
    page_view view_;
    page_measure::rubber_band band_;
    bool viewing_ = false;
    QString view_pdf_;
    int c_point_ = 0;
    // A press the window took (margins mode): its drag and release follow.
    bool box_pressed_ = false;
};
