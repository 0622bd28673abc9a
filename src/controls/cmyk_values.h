#pragma once

#include <QColor>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The custom colour dialog: four ink percentages, each a field with a slider
// that follows it, and a swatch that approximates the colour on screen. It
// starts from Module1::cmyk and OK stores the colour back there as a CMYK
// colour text (".25 .50 0 .05"); Cancel leaves it as it was.
class cmyk_values : public QDialog {
    Q_OBJECT

public:
    explicit cmyk_values(QWidget* parent = nullptr);

    // Repaints the swatch from the four fields.
    void show_color();
    // The colour the swatch shows now.
    QColor swatch_color() const { return swatch_; }

    // The on-screen approximation of whole ink percentages.
    static QColor screen_color(int c, int m, int y, int k);
    // One ink percentage as an item of the stored colour text: "0", "1" or a
    // two-decimal fraction without its leading zero (".05"). Percentages
    // outside 0 to 100 are taken as the nearest bound.
    static QString ink_item(double percent);

    QLineEdit* cyan;
    QLineEdit* magenta;
    QLineEdit* yellow;
    QLineEdit* black;
    QSlider* cyan_slider;
    QSlider* magenta_slider;
    QSlider* yellow_slider;
    QSlider* black_slider;
    QPushButton* PushButton1;  // Cancel
    QPushButton* PushButton2;  // OK
    QLabel* color_box;

private:
    void build_form();
    void Event_Open();
    void PushButton2_Action();

    QColor swatch_ = Qt::white;
};
