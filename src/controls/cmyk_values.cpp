/*
 * Builds the custom colour dialog in code, loads its four fields from the stored colour text,
 * keeps each slider and the swatch in step with its field, and on OK writes the inks back as one
 * colour text. Event_Open must run after build_form, because it fills fields whose change handlers
 * move the sliders and repaint the swatch. Sliders and swatch work in whole percentages from 0 to
 * 100, while a field may hold any typed text, read through Module1::leading_number.
 */
#include "controls/cmyk_values.h"

#include "controls/form_font.h"
#include "controls/questions.h"
#include "controls/refuse_minimising.h"
#include "controls/select_all_on_focus.h"
#include "shared/bounded_number.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

double percent_of(const QLineEdit* field) { return Module1::leading_number(field->text()); }

// Whole percentage a slider or the swatch can show; typed values beyond the
// slider's scale are held at its ends.
int whole_percent(double percent) { return Module1::bounded_int(percent, 0, 100); }

QLabel* make_label(const QString& text, int x, int y, int w, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 20);
    return label;
}

}  // namespace

cmyk_values::cmyk_values(QWidget* parent) : QDialog(parent) {
    build_form();
    Event_Open();
}

void cmyk_values::build_form() {
    setObjectName("cmyk_values");
    use_form_font(*this);
    setWindowTitle("CMYK Color Values");
    // No close box: OK and Cancel are the only ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(394, 226);
    refuse_minimising(this);

    struct Ink {
        const char* caption;
        const char* name;
        QLineEdit** field;
        QSlider** slider;
        int top;
        int field_left;
    };
    const Ink inks[] = {
        {"Cyan", "cyan", &cyan, &cyan_slider, 20, 80},
        {"Magenta", "magenta", &magenta, &magenta_slider, 52, 80},
        {"Yellow", "yellow", &yellow, &yellow_slider, 84, 80},
        {"Black", "black", &black, &black_slider, 116, 82},
    };
    int label_number = 1;
    // Each ink gets a centred caption label (Label1 to Label4 in table order), a right-aligned
    // field starting at 0 and a 0 to 100 slider two pixels lower on the same row. The table writes
    // the field and slider pointers back into the members.
    for (const Ink& ink : inks) {
        QLabel* label = make_label(ink.caption, 11, ink.top, 59, this);
        label->setObjectName(QString("Label%1").arg(label_number++));
        label->setAlignment(Qt::AlignCenter);

        auto* field = new QLineEdit("0", this);
        field->setObjectName(ink.name);
        field->setGeometry(ink.field_left, ink.top, 50, 22);
        field->setAlignment(Qt::AlignRight);
        select_all_on_focus(field);
        *ink.field = field;

        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QString(ink.name) + "_slider");
        slider->setGeometry(142, ink.top + 2, 100, 23);
        slider->setRange(0, 100);
        slider->setValue(0);
        slider->setSingleStep(1);
        slider->setPageStep(20);
        slider->setTracking(true);
        *ink.slider = slider;
    }

    PushButton1 = new QPushButton("Cancel", this);
    PushButton1->setObjectName("PushButton1");
    PushButton1->setGeometry(118, 186, 59, 20);
    // Cancel is no auto-default button, so Return pressed in a field goes to OK, the default.
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton("OK", this);
    PushButton2->setObjectName("PushButton2");
    PushButton2->setGeometry(196, 186, 80, 20);
    PushButton2->setDefault(true);

    color_box = new QLabel(this);
    color_box->setObjectName("color_box");
    color_box->setGeometry(254, 20, 120, 120);
    color_box->setFrameShape(QFrame::Box);
    color_box->setLineWidth(1);
    color_box->setAutoFillBackground(true);

    QLabel* note = make_label("Displayed color is only indicative not accurate", 0, 150, 394, this);
    note->setObjectName("Label5");
    note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The field leads, the slider follows it; a slider set to the value it
    // already holds reports nothing, so the two settle at once.
    for (const Ink& ink : inks) {
        QLineEdit* field = *ink.field;
        QSlider* slider = *ink.slider;
        // Typing in a field moves its slider to the bounded whole percentage and repaints the
        // swatch; the slider's own change then writes its value back as the field's text.
        connect(field, &QLineEdit::textChanged, this, [this, field, slider] {
            slider->setValue(whole_percent(percent_of(field)));
            show_color();
        });
        connect(slider, &QSlider::valueChanged, this,
                [field](int value) { field->setText(QString::number(value)); });
    }
    connect(PushButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(PushButton2, &QPushButton::clicked, this, &cmyk_values::PushButton2_Action);

    setTabOrder(cyan, cyan_slider);
    setTabOrder(cyan_slider, magenta);
    setTabOrder(magenta, magenta_slider);
    setTabOrder(magenta_slider, yellow);
    setTabOrder(yellow, yellow_slider);
    setTabOrder(yellow_slider, black);
    setTabOrder(black, black_slider);
    setTabOrder(black_slider, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    // The swatch is painted once here for the all-zero fields, before Event_Open loads the stored
    // colour.
    show_color();
}

void cmyk_values::Event_Open() {
    // With no stored colour the dialog opens on plain black, the colour text of the picker's Black
    // row.
    if (Module1::cmyk.isEmpty()) Module1::cmyk = "0 0 0 1";
    const QStringList items = Module1::cmyk.split(' ');
    QLineEdit* fields[] = {cyan, magenta, yellow, black};
    for (int i = 0; i < 4; ++i) {
        // Stored inks have two decimals; rounding keeps .29 from coming back as 28.
        const double percent = Module1::leading_number(items.value(i)) * 100.0;
        fields[i]->setText(QString::number(Module1::bounded_whole(std::round(percent))));
    }
}

QColor cmyk_values::screen_color(int c, int m, int y, int k) {
    auto channel = [k](int ink) {
        // Each channel subtracts both its own ink and black, at 2.55 per percent, and is clamped
        // to 0 to 255: cyan 60 with black 60 gives 255 − 306, held at 0, and no ink at all gives
        // 255.
        const long v = 255 - std::lround(2.55 * static_cast<double>(ink + k));
        return static_cast<int>(std::clamp(v, 0L, 255L));
    };
    return QColor(channel(c), channel(m), channel(y));
}

void cmyk_values::show_color() {
    swatch_ = screen_color(whole_percent(percent_of(cyan)), whole_percent(percent_of(magenta)),
                           whole_percent(percent_of(yellow)), whole_percent(percent_of(black)));
    QPalette pal = color_box->palette();
    pal.setColor(QPalette::Window, swatch_);
    color_box->setPalette(pal);
    color_box->update();
}

QString cmyk_values::ink_item(double percent) {
    // The percentage becomes a two-decimal fraction through Module1::format_mask. A text that
    // reads back as exactly 0 or 1 keeps only its first character, and any other loses its first
    // character, so a text such as "0.05" becomes ".05".
    const double fraction = std::clamp(percent, 0.0, 100.0) / 100.0;
    const QString text = Module1::format_mask(fraction, 2);
    const double back = Module1::leading_number(text);
    if (back == 1.0 || back == 0.0) return text.left(1);
    return text.mid(1);
}

void cmyk_values::PushButton2_Action() {
    // Only typing can go beyond 0 to 100; such an ink is stored as its nearest bound.
    auto ink = [](const QLineEdit* field) { return std::clamp(percent_of(field), 0.0, 100.0); };
    const double c = ink(cyan);
    const double m = ink(magenta);
    const double y = ink(yellow);
    const double k = ink(black);
    // A full black with any other ink asks for confirmation; declining returns with the dialog
    // still open and Module1::cmyk unchanged.
    if (k == 100 && (c != 0 || m != 0 || y != 0)) {
        if (!Module1::confirm("Black is 100%. Ok to proceed ?")) return;
    }
    // The items are joined by single spaces in the order cyan, magenta, yellow, black, the order
    // in which Event_Open reads them back.
    Module1::cmyk = QStringList{ink_item(c), ink_item(m), ink_item(y), ink_item(k)}.join(' ');
    accept();
}
