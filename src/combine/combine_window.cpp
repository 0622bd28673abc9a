/*
 * Builds the "Combine PDF" window from its form tables and runs its file list and option boxes.
 * Files come in through the chooser or by dropping PDFs on the list. Each row holds the file name
 * and, in a second column, the native absolute path, which listed_files turns back into a job's
 * inputs. crow holds the row last clicked or dropped, and the remove and move buttons act on it.
 * Only one option box stays ticked, each is checked against the row count as it is ticked, and
 * adding files unticks them all again.
 */
#include "combine/combine_window.h"

#include "combine/combine_form.h"
#include "controls/message_box.h"
#include "controls/single_instance.h"
#include "help/show_help.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

namespace {

module_window::frame combine_frame() {
    module_window::frame form;
    form.window_key = QStringLiteral("combine");
    form.title = QStringLiteral("Combine PDF");
    form.tab_caption = QStringLiteral("COMBINE PDF");
    form.tab_panel = QRect(50, 23, 800, 525);
    return form;
}

// The local files a drag carries, in its order; other items give nothing.
QStringList dragged_files(const QMimeData* data) {
    QStringList paths;
    // A drag with no mime data gives an empty list, which the filter then refuses.
    if (!data) return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

}  // namespace

combine::combine() : module_window(combine_frame()) {
    build_form();
    connect_handlers();
}

combine::~combine() = default;

combine* combine::instance() { return single_instance<combine>(); }

void combine::build_form() {
    // build creates and names every control, and the lookups below depend on it having run; each
    // qobject_cast gives null if the named control is of another kind.
    form_.build(*this, combine_form::controls(), combine_form::focus_order());
    auto box = [this](const char* name) {
        return qobject_cast<QCheckBox*>(control(QString::fromLatin1(name)));
    };
    auto button = [this](const char* name) {
        return qobject_cast<QPushButton*>(control(QString::fromLatin1(name)));
    };
    auto field = [this](const char* name) {
        return qobject_cast<QLineEdit*>(control(QString::fromLatin1(name)));
    };

    action_button = button("action_button");
    progress = qobject_cast<QProgressBar*>(control(QStringLiteral("progress")));
    file_list = qobject_cast<QTableWidget*>(control(QStringLiteral("file_list")));
    PushButton1 = button("PushButton1");
    PushButton2 = button("PushButton2");
    PushButton3 = button("PushButton3");
    PushButton4 = button("PushButton4");
    PushButton5 = button("PushButton5");
    name_sort = box("name_sort");
    odd_even = box("odd_even");
    last_insert = box("last_insert");
    after = field("after");
    replace_page = field("replace_page");
    last_replace = box("last_replace");
    back_ground = box("back_ground");
    fore_ground = box("fore_ground");
    last_pdf = box("last_pdf");
    left_side = box("left_side");
    top_side = box("top_side");
    right_side = box("right_side");
    bottom_side = box("bottom_side");

    place(Canvas1(), 785, 54, 50, 50);
    QFont bold = name_sort->font();
    bold.setBold(true);
    name_sort->setFont(bold);

    // The name column shows; the path column stays out of view to the right.
    file_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    file_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    file_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    file_list->horizontalHeader()->setStretchLastSection(true);
    file_list->horizontalHeader()->setSectionsClickable(false);
    file_list->setColumnWidth(0, 482);
    file_list->setGridStyle(Qt::DotLine);
    file_list->setDragEnabled(false);
    // Both the table and its viewport take drops, and the filters installed below send both to
    // eventFilter, which handles the drag itself.
    file_list->setAcceptDrops(true);
    file_list->viewport()->setAcceptDrops(true);
    file_list->installEventFilter(this);
    file_list->viewport()->installEventFilter(this);
}

void combine::connect_handlers() {
    connect(action_button, &QPushButton::clicked, this, &combine::action_button_Action);
    connect(file_list, &QTableWidget::cellClicked, this,
            [this](int row, int column) { file_list_CellClick(row, column); });
    connect(PushButton1, &QPushButton::clicked, this, &combine::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &combine::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &combine::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &combine::PushButton4_Action);
    connect(PushButton5, &QPushButton::clicked, this, &combine::PushButton5_Action);
    // toggled fires for programmatic setChecked as well as for clicks, so do_clear and the
    // unticking in option_box_Action also run through option_box_Action.
    for (QCheckBox* box : option_boxes())
        connect(box, &QCheckBox::toggled, this, [this, box] { option_box_Action(box); });
}

void combine::Event_Open() {
    // The frame has shown the notice and the logo; the form starts empty.
    progress->hide();
}

void combine::help_button_Action() { show_help(*this, QStringLiteral("help_combine")); }

QList<QCheckBox*> combine::option_boxes() const {
    return {odd_even, last_insert, last_replace, back_ground, fore_ground,
            last_pdf, left_side,   top_side,     right_side,  bottom_side};
}

QStringList combine::listed_files() const {
    QStringList paths;
    for (int row = 0; row < file_list->rowCount(); ++row) {
        const QTableWidgetItem* path = file_list->item(row, 1);
        // A row without a path item gives an empty string, so the inputs still have one entry per
        // row.
        paths << (path ? QDir::fromNativeSeparators(path->text()) : QString());
    }
    return paths;
}

// ---------------------------------------------------------------- file list

bool combine::eventFilter(QObject* watched, QEvent* event) {
    // Only the list and its viewport are handled here; events for any other object go to the base
    // class.
    if (watched != file_list && watched != file_list->viewport())
        return module_window::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The list takes PDF files only; a drag that carries none is refused.
            auto* drag = static_cast<QDropEvent*>(event);
            // QDragEnterEvent and QDragMoveEvent both derive from QDropEvent, so one cast serves
            // both. Returning true keeps the table's own drag handling from seeing the event, and
            // no drag is taken while a run is going.
            if (!running_ && !pdf_run::dropped_pdfs(dragged_files(drag->mimeData())).isEmpty()) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // The PDFs are sifted again at drop time, since only they join the list.
            const QStringList pdfs = pdf_run::dropped_pdfs(dragged_files(drop->mimeData()));
            if (running_ || pdfs.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            file_list_DropObject(pdfs);
            return true;
        }
        default:
            break;
    }
    return module_window::eventFilter(watched, event);
}

void combine::append_rows(const QStringList& paths) {
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const int row = file_list->rowCount();
        file_list->insertRow(row);
        file_list->setItem(row, 0, new QTableWidgetItem(info.fileName()));
        file_list->setItem(row, 1, new QTableWidgetItem(QDir::toNativeSeparators(info.absoluteFilePath())));
    }
}

void combine::sort_when_asked() {
    if (name_sort->isChecked()) file_list->sortItems(0, Qt::AscendingOrder);
}

void combine::file_list_DropObject(const QStringList& paths) {
    if (running_ || paths.isEmpty()) return;
    append_rows(paths);
    // crow is set before sorting, so after a sort by name it points at whatever file lands in that
    // row.
    crow = file_list->rowCount() - 1;
    sort_when_asked();
    do_clear();
}

bool combine::file_list_CellClick(int row, int column) {
    (void)column;
    crow = row;
    return false;
}

void combine::PushButton1_Action() {
    // crow is not moved after a removal. Removing the bottom row leaves crow past the end, and
    // this range test then ignores presses until another cell is clicked.
    if (crow < 0 || crow >= file_list->rowCount()) return;
    file_list->removeRow(int(crow));
}

void combine::swap_rows(int a, int b) {
    for (int column = 0; column < file_list->columnCount(); ++column) {
        // Both items are taken out before either is set back, since setItem on an occupied cell
        // deletes the item already there.
        QTableWidgetItem* first = file_list->takeItem(a, column);
        QTableWidgetItem* second = file_list->takeItem(b, column);
        file_list->setItem(a, column, second);
        file_list->setItem(b, column, first);
    }
}

void combine::PushButton2_Action() {
    // Row 0 cannot move up. crow follows the moved row, so repeated presses keep moving the same
    // file.
    if (crow <= 0 || crow >= file_list->rowCount()) return;
    swap_rows(int(crow), int(crow) - 1);
    --crow;
    file_list->selectRow(int(crow));
}

void combine::PushButton3_Action() {
    // The bottom row cannot move down, because crow has to be below rowCount() - 1.
    if (crow < 0 || crow >= file_list->rowCount() - 1) return;
    swap_rows(int(crow), int(crow) + 1);
    ++crow;
    file_list->selectRow(int(crow));
}

void combine::PushButton5_Action() {
    // Empties the list and unticks the interleave, last-PDF, insert and replace boxes and clears
    // their page fields; the merge and join boxes keep their state.
    file_list->setRowCount(0);
    odd_even->setChecked(false);
    last_pdf->setChecked(false);
    last_insert->setChecked(false);
    after->clear();
    last_replace->setChecked(false);
    replace_page->clear();
}

void combine::mark_row(int row) {
    QTableWidgetItem* name = file_list->item(row, 0);
    if (!name) return;
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // repaint draws at once rather than at the next pass of the event loop, which the writer,
    // running inside do_action, holds until it ends.
    file_list->repaint();
}

// ------------------------------------------------------------- option boxes

void combine::option_box_Action(QCheckBox* box) {
    // An unticked box only clears and disables its page field, if it has one. This branch also
    // runs when another box or a refusal unticks the box.
    if (!box->isChecked()) {
        if (box == last_insert) {
            after->clear();
            after->setEnabled(false);
        } else if (box == last_replace) {
            replace_page->clear();
            replace_page->setEnabled(false);
        }
        return;
    }

    const int rows = file_list->rowCount();
    bool refused = false;
    QString message;
    if (box == last_pdf) {
        refused = rows < 2;
        message = QStringLiteral("Atlease two files should be selected.");
    } else if (box == last_insert || box == last_replace) {
        // Insert and replace want exactly two rows, unless "Combine each PDF with last PDF" is
        // ticked: then any count passes, and the loop below unticks last_pdf. With three rows and
        // last_pdf ticked, ticking last_insert is allowed, and the run later reads only the first
        // two rows.
        refused = rows != 2 && !last_pdf->isChecked();
        message = QStringLiteral("Two files should be selected.");
    } else {
        // Interleave, merge and join need two rows or more, with the same exemption while last_pdf
        // is ticked.
        refused = rows < 2 && !last_pdf->isChecked();
        message = QStringLiteral("Atleast two files should be selected.");
    }
    if (refused) {
        message_box::show(message, this);
        // Unticking re-enters this handler through toggled and takes the branch above.
        box->setChecked(false);
        return;
    }

    // Each of the other boxes is unticked, which clears the insert or replace page field through
    // the branch above.
    for (QCheckBox* other : option_boxes()) {
        if (other != box) other->setChecked(false);
    }
    // Only insert and replace have a page field, which is enabled and given focus for typing.
    QLineEdit* page_field = box == last_insert ? after : box == last_replace ? replace_page : nullptr;
    if (page_field) {
        page_field->setEnabled(true);
        page_field->setFocus();
    }
}

void combine::do_clear() {
    // Unticking each box runs option_box_Action, which disables the after field here and the
    // replace_page field when last_replace is unticked below.
    for (QCheckBox* box : {back_ground, fore_ground, odd_even, last_pdf, left_side, right_side, top_side,
                           bottom_side, last_insert}) {
        box->setChecked(false);
    }
    after->clear();
    last_replace->setChecked(false);
    replace_page->clear();
}
