#pragma once

#include <QString>
#include <QStringList>

#include "variable_data/vd_job.h"

// The data file: UTF-8 text, one tab-separated record per line, lines ended
// by CR, LF or CR LF. The operator says each time whether the first line is
// a heading line.

struct VdDataLines {
    bool ok = false;
    QString message;    // why the file could not be read
    QStringList lines;  // every line as read; an empty file is one empty line
};

// Reads every line of `path`. A file that cannot be opened or read gives ok
// false and the message to show.
VdDataLines read_data_lines(const QString& path);

// The data file of `lines`: with a heading line its fields are the names and
// the other lines the records; without, every line is a record and the names
// are "1".."k" for the k fields of the first line.
VdDataFile make_data_file(const QString& path, const QStringList& lines, bool first_is_heading);

// The question asked about the first line.
QString heading_question(const QString& first_line);

// Choosing a data file the window's way: read it, ask `is_heading` about its
// first line, and build the data file. A file that cannot be read gives no
// data file (path empty) and `message` set.
struct VdDataChoice {
    VdDataFile data;
    QString message;
};
template <typename Ask>
VdDataChoice choose_data_file(const QString& path, Ask&& is_heading) {
    VdDataChoice choice;
    const VdDataLines read = read_data_lines(path);
    if (!read.ok) {
        choice.message = read.message;
        return choice;
    }
    const bool heading = is_heading(heading_question(read.lines.value(0)));
    choice.data = make_data_file(path, read.lines, heading);
    return choice;
}
