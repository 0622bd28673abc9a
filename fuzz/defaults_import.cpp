// Any bytes as a file chosen in the paper-defaults window's Import: the
// header line is checked, a font line taken, the sheet sets and plate records
// put in place of the window's own. A file without the header changes
// nothing. What the window then exports imports again unchanged (the same
// font, sheet sets and plate records) whenever the file format can tell its
// records apart: no two records of a kind share a name, and the last sheet
// set does not share its name with the first plate record (letter case
// ignored). A font size no double holds is left out of that: it is written
// as "inf", which reads back as no number.
#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "paper_defaults/defaults_file.h"
#include "paper_defaults/defaults_window.h"
#include "window_harness.h"

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

// What the window holds of the defaults: the shared lists and the font.
struct Held {
    QStringList group_name, group_val, plate_name, plate_val;
    QString font, style;
    double size = 0;
    bool operator==(const Held&) const = default;
};

// True when the records of `held` come back apart from an export: the
// reader takes consecutive lines of one name as one record.
bool records_stay_apart(const Held& held) {
    for (const QStringList* names : {&held.group_name, &held.plate_name}) {
        QStringList seen;
        for (const QString& name : *names) {
            if (seen.contains(name, Qt::CaseInsensitive)) return false;
            seen << name;
        }
    }
    return held.group_name.isEmpty() || held.plate_name.isEmpty() ||
           held.group_name.last().compare(held.plate_name.first(), Qt::CaseInsensitive) != 0;
}

Held held(const defaults& w) {
    return {Module1::default_group_name,
            Module1::default_group_val,
            Module1::default_plate_name,
            Module1::default_plate_val,
            Module1::default_font,
            w.default_style,
            w.default_size};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_window::start_application();
    fuzz_window::reset_program_state();
    Module1::defaults_folder = fuzz_window::work_folder().filePath(QStringLiteral("defaults.txt"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString imported = fuzz_window::write_file(QStringLiteral("imported.txt"), bytes);
    const QString exported = fuzz_window::work_folder().filePath(QStringLiteral("exported.txt"));

    QString import_path = imported;
    const auto previous_import =
        defaults::set_import_chooser([&import_path](QWidget*) { return import_path; });
    const auto previous_export = defaults::set_export_chooser([&exported](QWidget*) { return exported; });
    {
        // Closing with changes not saved asks; the answer is to go.
        fuzz_window::Opened<defaults> w(QStringLiteral("defaults"), [](const QString&) { return true; });
        const Held before = held(*w);
        w->import_button_Action();
        const defaults_file::ReadResult read = defaults_file::read_export_file(imported);
        if (read.status != defaults_file::ReadStatus::Ok) {
            check(held(*w) == before);
        } else {
            const Held first = held(*w);
            check(first.group_val == read.content.lists.group_val);
            check(first.plate_val == read.content.lists.plate_val);
            w->export_button_Action();
            import_path = exported;
            w->import_button_Action();
            Held again = held(*w);
            check(again.group_name.size() == again.group_val.size());
            check(again.plate_name.size() == again.plate_val.size());
            if (!std::isfinite(first.size)) again.size = first.size;
            if (records_stay_apart(first)) check(again == first);
        }
    }
    defaults::set_import_chooser(previous_import);
    defaults::set_export_chooser(previous_export);
    return 0;
}
