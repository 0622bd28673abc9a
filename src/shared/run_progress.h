#pragma once

#include <QString>

// What a writer tells the operator while it runs, and the one question some
// writers must ask mid-run. The module window implements it on its run button,
// file field and progress bar (repainting at once, since runs are synchronous);
// tests and benchmarks use the silent default or record the calls.
class RunProgress {
public:
    virtual ~RunProgress() = default;

    // The run button's caption: the phase the writer is in.
    virtual void set_phase(const QString& caption) { (void)caption; }
    // The input file now being worked on, as the window's file field shows it.
    virtual void set_file_name(const QString& name) { (void)name; }
    // The progress bar.
    virtual void set_progress(int value, int maximum) {
        (void)value;
        (void)maximum;
    }
    // A Yes/No question; true only for "Yes". Silent runs answer "No".
    virtual bool ask_yes_no(const QString& question) {
        (void)question;
        return false;
    }
};
