// Any bytes as a job script, read line by line in each encoding a stream may
// carry and every settings line taken apart and decoded as the windows do.
#include <QBuffer>
#include <QByteArray>
#include <QTextStream>

#include <cstddef>
#include <cstdint>

#include "shared/job_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto encoding : {QStringConverter::Utf8, QStringConverter::Latin1}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QTextStream in(&buffer);
        in.setEncoding(encoding);
        qsizetype total = 0;
        for (QString line = Module1::read_script_line(in); !line.isNull();
             line = Module1::read_script_line(in)) {
            total += line.size() + 1;
            if (total > bytes.size() + 1) __builtin_trap();  // no byte read twice
            for (const auto& item : Module1::parse_settings_line(line)) {
                Module1::decode_popup(item.value);
                Module1::decode_flags(item.value);
                Module1::decode_list(item.value);
                Module1::decode_desc(item.value);
            }
        }
    }
    return 0;
}
