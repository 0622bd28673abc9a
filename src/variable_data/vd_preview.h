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

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QScrollBar;
class QSlider;
class QWidget;
class canvas;
class pdf_drop_button;
class variable_data;

// The "PDF VIEW" tab of the variable-data window: a page preview the operator
// loads a PDF into, pages through, zooms and measures on. A press on the page
// also places the field being edited (row `crow` of the field list) at the
// measured point, so a field can be positioned by pointing at the page.
//
// The document stays open in the program's engine while the tab views it;
// the window closes it before a run and when it closes.
class vd_preview : public QObject {
    Q_OBJECT

public:
    vd_preview(variable_data& window, QWidget* page);

    QWidget* control(const QString& name) const { return form_.control(name); }
    QWidget* member(const QString& name, int index) const { return form_.member(name, index); }
    const page_view& view() const { return view_; }
    int c_point() const { return c_point_; }

    // The window's open and close steps for this tab.
    void open();
    void close();

    // Handlers, public for tests that act as the operator.
    void pdf_canvas_DropObject(const QStringList& paths);
    void pdf_view_button_Action();
    void first_button_Action();
    void Prev_button_Action();
    void next_button_Action();
    void last_button_Action();
    void go_button_Action();
    void page_field_KeyUp(int key);
    void zoom_ValueChanged();
    void live_Action();
    void hor_ValueChanged();
    void ver_ValueChanged();
    void pdf_canvas_MouseDown(QPoint at);
    void p1_label_MouseDown();
    void p2_label_MouseDown();
    void clear_button_Action();
    void successive_Action();
    void measure_mode_Change();
    void anchor_Change();
    // The margins box, in window coordinates; true when a box was started.
    bool Event_MouseDown(QPoint at);
    void Event_MouseDrag(QPoint at);
    void Event_MouseUp(QPoint at);

    // Seam for tests: the open dialog of the select button.
    using FileChooser = std::function<QStringList(QWidget* parent)>;
    static FileChooser set_file_chooser(FileChooser chooser);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_form(QWidget* page);
    void connect_form();

    void choose(const QString& file);
    void do_view_action();
    void enable_nav();
    void disable_nav();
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
    void copy_to_field_list();
    void draw_box();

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

    variable_data& window_;
    form_controls form_;
    page_view view_;
    page_measure::rubber_band band_;
    QString view_pdf_;
    int c_point_ = 1;
    bool box_pressed_ = false;
};
