#include "shell/main_menu.h"

#include "controls/MenuBar1.h"
#include "controls/form_font.h"
#include "controls/message_box.h"
#include "controls/module_window.h"
#include "controls/orvane_vantrix_small.h"
#include "controls/questions.h"
#include "controls/window_coordinates.h"
#include "engine/font_locator.h"
#include "engine/pdf_engine.h"
#include "shared/defaults_reader.h"
#include "shared/module1_state.h"
#include "shared/text_helpers.h"
#include "shell/app.h"
#include "shell/module_table.h"
#include "shell/startup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <memory>

namespace {

// The engine made at start-up. A run of the program makes it once and keeps it
// to the end; a test that builds the main window again gets a fresh one in
// place of the last.
std::unique_ptr<PdfEngine>& startup_engine() {
    static auto* engine = new std::unique_ptr<PdfEngine>();  // never destroyed at exit
    return *engine;
}

qsizetype index_ignoring_case(const QStringList& list, const QString& text) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

}  // namespace

main_menu::main_menu(QWidget* parent) : QMainWindow(parent) {
    build_form();
    connect_handlers();
    started_ = Event_Open();
}

main_menu::~main_menu() = default;

void main_menu::build_form() {
    setObjectName("main_menu");
    use_form_font(*this);
    setWindowTitle("Orvane Vantrix Utilities");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMenuBar(MenuBar1::instance());

    auto* content = new QWidget(this);
    content->setObjectName("content");
    content->setFixedSize(900, 600);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    menu_panel = new QTabWidget(content);
    menu_panel->setObjectName("menu_panel");
    menu_panel->setGeometry(50, 46, 800, 508);
    auto* page = new QWidget();
    page->setObjectName("menu_page");
    menu_panel->addTab(page, "Orvane Vantrix Utilities");
    auto on_page = [&](QWidget* control, int left, int top, int width, int height) {
        place_in_window(control, content, QRect(left, top, width, height));
    };

    for (const module_button& row : module_buttons()) {
        auto* button = new QPushButton(QString::fromLatin1(row.caption), page);
        button->setObjectName("menu");
        button->setProperty("index", row.index);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        on_page(button, row.left, row.top, 150, 50);
        menu.insert(row.index, button);
    }

    Canvas1 = new QLabel(page);
    Canvas1->setObjectName("Canvas1");
    Canvas1->setAttribute(Qt::WA_TranslucentBackground);
    on_page(Canvas1, 425, 85, 50, 50);

    unit_menu = new QComboBox(page);
    unit_menu->setObjectName("unit_menu");
    unit_menu->addItems({"mm", "in", "cm"});
    on_page(unit_menu, 125, 106, 54, 20);

    Label1 = new QLabel("Units", page);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    on_page(Label1, 79, 106, 39, 20);

    // Neither box is ever shown; the preferences line reaches the second one.
    view_imposed_pdf = new QCheckBox("View Imposed PDF", page);
    view_imposed_pdf->setObjectName("view_imposed_pdf");
    on_page(view_imposed_pdf, 199, 107, 147, 20);
    view_imposed_pdf->hide();
    ignore_bookmarks = new QCheckBox("Ignore Bookmarks", page);
    ignore_bookmarks->setObjectName("ignore_bookmarks");
    on_page(ignore_bookmarks, 199, 84, 147, 20);
    ignore_bookmarks->hide();

    build_date = new QLabel(content);
    build_date->setObjectName("build_date");
    build_date->setGeometry(759, 566, 84, 20);

    PushButton1 = new QPushButton("QUIT", content);
    PushButton1->setObjectName("PushButton1");
    PushButton1->setAutoDefault(false);
    PushButton1->setGeometry(748, 22, 100, 28);

    copyright_label = new QLabel(content);
    copyright_label->setObjectName("copyright_label");
    copyright_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    copyright_label->setGeometry(705, 560, 141, 20);
}

void main_menu::connect_handlers() {
    for (auto it = menu.cbegin(); it != menu.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, index] { menu_Action(index); });
    }
    connect(unit_menu, &QComboBox::currentIndexChanged, this, [this] { unit_menu_Change(); });
    // Both boxes share one body: the box's state becomes result viewing.
    connect(view_imposed_pdf, &QCheckBox::toggled, this, [](bool on) { Module1::view_imposed = on; });
    connect(ignore_bookmarks, &QCheckBox::toggled, this, [](bool on) { Module1::view_imposed = on; });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

bool main_menu::Event_Open() {
    Module1::copyright = startup::maker_notice();
    copyright_label->setText(Module1::copyright);
    Module1::build_type = " - 64 Bit";
    Module1::actual_product_name = "Orvane Vantrix";
    Module1::actual_product_version = App::version_text();
    setWindowTitle(startup::window_title(Module1::actual_product_name, Module1::actual_product_version,
                                         Module1::build_type));
    menu_panel->setTabText(0, windowTitle());

    const QString data_folder = startup::data_folder_path(Module1::actual_product_name);
    if (!startup::ensure_data_folder(data_folder)) {
        message_box::show("Unable to install application.", this);
        App::set_auto_quit(true);
        close();
        return false;
    }

    const QDir folder(data_folder);
    Module1::defaults_folder = folder.filePath("defaults.txt");
    Module1::pref_folder = folder.filePath("pref.txt");
    start_pdf_folder = folder.filePath("start_pdfo.pdf");

    // A start PDF that cannot be written is not reported: the engine's opening
    // of it fails quietly, and nothing else needs the file.
    startup::write_start_pdf(start_pdf_folder, Module1::startpdf);

    Module1::openwindows.clear();
    Module1::scan_defaults();
    read_preferences();
    fill_unit_menu();
    Canvas1->setPixmap(OrvaneVantrixSmall());
    fill_fonts();

    // The engine is made here, before the window is shown, so no module run or
    // page view can come before it.
    Thread1_Run();
    return true;
}

void main_menu::read_preferences() {
    Module1::pref_unit = "mm";
    if (!QFileInfo::exists(Module1::pref_folder)) {
        Module1::view_imposed = false;
        return;
    }
    for (const startup::pref_item& item :
         startup::parse_pref_line(startup::read_pref_line(Module1::pref_folder))) {
        if (item.key.compare("ignore_bookmarks", Qt::CaseInsensitive) == 0) {
            // Through the hidden box, whose change handler sets result viewing.
            ignore_bookmarks->setChecked(Module1::true_false(item.value));
            ignore_bookmarks->update();
        } else if (item.key.compare("view_imposed", Qt::CaseInsensitive) == 0) {
            Module1::view_imposed = Module1::true_false(item.value);
        } else if (item.key.compare("pref_unit", Qt::CaseInsensitive) == 0) {
            // A text that is no unit would turn every length into 0, so only
            // the four units are taken.
            if (!item.value.isEmpty() && startup::is_unit(item.value))
                Module1::pref_unit = item.value.trimmed();
        }
    }
}

void main_menu::fill_unit_menu() {
    Module1::unit_array = QStringList{"mm", "in", "cm", "pt"};
    {
        // Replacing the rows is no change of the operator's unit.
        const QSignalBlocker quiet(unit_menu);
        unit_menu->clear();
        unit_menu->addItems(Module1::unit_array);
        unit_menu->setCurrentIndex(-1);
    }
    // This selection runs unit_menu_Change, which spells the unit as the menu does.
    const qsizetype row = index_ignoring_case(Module1::unit_array, Module1::pref_unit);
    if (row >= 0) unit_menu->setCurrentIndex(int(row));
}

void main_menu::fill_fonts() {
    Module1::fonts.clear();
    Module1::font_types.clear();
    // Only the families the PDF engine can embed are offered, so every face
    // an operator picks prints as itself; the engine also answers for the
    // names the rule asks for, as it will when it embeds the job text's face.
    Module1::fonts = embeddableFamilies();
    Module1::default_font = startup::choose_default_font(Module1::fonts, matchedFamily);
    Module1::font_types = QStringList{"Normal", "Bold", "Italic", "BoldItalic"};
}

void main_menu::Thread1_Run() {
    startup_engine() = std::make_unique<PdfEngine>();
    Module1::pdfo = startup_engine().get();
    Module1::pdfo->OpenImportFile(start_pdf_folder, 0, "");
}

void main_menu::menu_Action(int index) {
    const module_button* row = find_module_button(index);
    if (!row) return;
    const QString key = QString::fromLatin1(row->window_key);
    if (index_ignoring_case(Module1::openwindows, key) >= 0) return;
    // A module that is not built yet opens nothing and leaves no key behind.
    const window_accessor accessor = module_accessor(key);
    if (!accessor) return;
    Module1::openwindows.append(key);
    module_window* window = accessor();
    if (window) window->show_modal();
}

void main_menu::unit_menu_Change() {
    const int row = unit_menu->currentIndex();
    if (row < 0) return;
    const QString chosen = unit_menu->itemText(row);
    if (chosen.compare(Module1::pref_unit, Qt::CaseInsensitive) != 0 && !Module1::openwindows.isEmpty()) {
        message_box::show("Please close all open windows before changing units.", this);
        // Puts the old unit back; that selection runs this handler again, which
        // then finds the texts equal.
        unit_menu->setCurrentIndex(int(index_ignoring_case(Module1::unit_array, Module1::pref_unit)));
        return;
    }
    Module1::pref_unit = chosen;
}

void main_menu::PushButton1_Action() {
    if (close_app()) return;
    quit_agreed_ = true;
    close();
    quit_agreed_ = false;
}

bool main_menu::close_app() {
    if (Module1::openwindows.isEmpty()) return false;
    if (!Module1::clarification("There are Open Windows. Do you wish to close them and logout?")) return true;
    // From the last opened to the first: each window's close handler takes out
    // its own key, which stands at the position just visited.
    for (qsizetype i = Module1::openwindows.size() - 1; i >= 0; --i) {
        if (i >= Module1::openwindows.size()) continue;
        const window_accessor accessor = module_accessor(Module1::openwindows.at(i));
        if (!accessor) continue;
        module_window* window = accessor();
        // A window that refuses to close (say, to keep unsaved work) stops the
        // quit: the main window must not close under it.
        if (window && !window->close()) return true;
    }
    return false;
}

void main_menu::closeEvent(QCloseEvent* event) {
    if (!quit_agreed_ && close_app()) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

void main_menu::Event_Close() {
    closed_ = true;
    App::set_auto_quit(true);
}
