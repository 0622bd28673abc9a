#pragma once

// What the single-copy writer tests share: a progress sink that records the
// phases and answers the questions, generated inputs, and readers of the
// written sheets (which input page stands in which cell, the stroked marks).

#include "imposition/single_copy/single_copy_job.h"
#include "shared/run_progress.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace single_copy_test {

// Records every phase caption, file name and question; answers the questions
// from `answers` in turn ("No" once they run out).
class RecordingProgress : public RunProgress {
public:
    void set_phase(const QString& caption) override { phases << caption; }
    void set_file_name(const QString& name) override { file_names << name; }
    void set_progress(int value, int maximum) override {
        (void)maximum;
        progress_values << value;
    }
    bool ask_yes_no(const QString& question) override {
        questions << question;
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList phases, file_names, questions;
    QList<int> progress_values;
    QList<bool> answers;
};

// A job on a 440 x 640 sheet with a 420 x 620 print area, no gaps, no marks,
// no job text: 2 x 2 cells of 200 x 300 pages.
SingleCopyJob basic_job(const QString& pdf_in);

// The input page number shown in each cell of output page `page` (the page
// labels the fixtures draw), cells in the writer's order (bottom row first,
// each row from the left); 0 for an empty cell. The cell grid is the one the
// job lays out for pages of `page_w` x `page_h`.
std::vector<int> cell_labels(const QString& path, int page, const SingleCopyJob& job, double page_w,
                             double page_h);

// A straight segment the page strokes, in page coordinates.
struct Stroke {
    double x0, y0, x1, y1;
};
// Every segment of every stroked path of the page ("m"/"l" followed by "S"),
// through the translations in force ("cm" inside q/Q).
std::vector<Stroke> stroked_segments(const QByteArray& content);
// True when `strokes` holds the segment from (x0, y0) to (x1, y1) (within 0.01).
bool has_stroke(const std::vector<Stroke>& strokes, double x0, double y0, double x1, double y1);

// The file's bytes; empty when it cannot be read.
QByteArray file_bytes(const QString& path);

}  // namespace single_copy_test
