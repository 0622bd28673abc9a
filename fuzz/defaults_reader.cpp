// Any bytes as the defaults file: split into lines, grouped into sheet sets
// and plate records, and every sheet set read as the imposition windows
// apply it.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "shared/defaults_reader.h"
#include "shared/module1_state.h"
#include "shared/sheet_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = Module1::defaults_lines(content);
    if (!lines.isEmpty() && Module1::is_font_line(lines.first())) lines.removeFirst();
    Module1::DefaultsLists lists;
    Module1::group_defaults_records(lines, lists);
    if (lists.group_name.size() != lists.group_val.size() ||
        lists.plate_name.size() != lists.plate_val.size())
        __builtin_trap();
    static const char* const units[] = {"mm", "in", "cm", "pt", ""};
    Module1::pref_unit = QString::fromLatin1(units[size % 5]);
    Module1::default_group_name = lists.group_name;
    Module1::default_group_val = lists.group_val;
    for (const QString& name : lists.group_name) {
        const QString record = Module1::sheet_set_record(name);
        for (const auto& change : Module1::sheet_set_changes(record, name)) (void)change;
    }
    return 0;
}
