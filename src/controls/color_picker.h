#pragma once

#include <QComboBox>
#include <QStringList>

// The one colour chooser: always the same twelve named colours, whose rows give
// CMYK colour texts ("0 0 0 1" is black) or the keywords "Gradient", "Random"
// and "None". The Custom row asks the operator for a colour in cmyk_values.
// The owning window listens to currentIndexChanged and asks color_value for
// the selected row; it re-selects a remembered colour with set_color.
class color_picker : public QComboBox {
    Q_OBJECT

public:
    explicit color_picker(QWidget* parent = nullptr);
    color_picker(const QString& name, QWidget* parent);

    // The colour text of row `index`. For Custom it shows the custom colour
    // dialog modally and gives the colour in Module1::cmyk once it has closed.
    // An index that names no row (nothing selected) gives "None".
    QString color_value(int index);

    // Selects the row named `name`, letter case ignored; an unknown name leaves
    // no row selected.
    void set_color(const QString& name);

    // Selects the first row whose colour text is `value`, letter case ignored
    // ("0 0 0 0" is White's); a colour of no named row selects Custom, whose
    // own text the caller keeps.
    void select_value(const QString& value);

    // Row names and colour texts, index for index with the rows.
    QStringList cname;
    QStringList cvalue;

    static constexpr int kCustomRow = 8;

private:
    void Event_Open();
};
