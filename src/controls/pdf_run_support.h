#pragma once

#include "shared/run_progress.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

// What the imposition-style module windows share around a run: the busy
// flag, the progress shown on the run button, file field and progress bar,
// the PDFs a drop delivers, and the test seams for the open dialog and the
// viewer of a finished output.
namespace pdf_run {

// Sets a window's busy flag for the life of a run and clears it however the
// run ends.
class busy_flag {
public:
    explicit busy_flag(bool& flag) : flag_(flag) { flag_ = true; }
    ~busy_flag() { flag_ = false; }
    busy_flag(const busy_flag&) = delete;
    busy_flag& operator=(const busy_flag&) = delete;

private:
    bool& flag_;
};

// A writer's progress shown on the window; every change is painted at once
// because the run holds the event loop. Questions are asked over `window`.
class window_progress : public RunProgress {
public:
    // With `hide_without_progress` the bar stays out of sight until a writer
    // reports a value above 0; otherwise it shows whenever a maximum is set.
    window_progress(QWidget* window, QPushButton* run_button, QLineEdit* file_field, QProgressBar* bar,
                    bool hide_without_progress);

    void set_phase(const QString& caption) override;
    void set_file_name(const QString& name) override;
    void set_progress(int value, int maximum) override;
    bool ask_yes_no(const QString& question) override;

private:
    QWidget* window_;
    QPushButton* run_button_;
    QLineEdit* file_field_;
    QProgressBar* bar_;
    bool hide_without_progress_;
};

// The PDFs among the dropped items, in their order: the run button takes
// PDF files only, and a drag of none is no drop.
QStringList dropped_pdfs(const QStringList& items);

// The open dialog of a run button: PDFs chosen from the desktop folder
// (Module1::desktop_folder).
// `parent` is the window; empty when cancelled.
using FileChooser = std::function<QStringList(QWidget* parent)>;
QStringList choose_pdfs(QWidget* parent, const QString& caption);

// True when the shared PDF engine exists. It is made at start-up; a run asked
// for before that gets a word over `window` instead of starting.
bool engine_ready(QWidget* window);

// Opens a finished output with the desktop's default application.
using Viewer = std::function<bool(const QUrl& file)>;
bool open_with_desktop(const QUrl& file);

// A replaceable function with its real default, for test seams: set()
// returns the previous one, and an empty function restores the default.
template <class Fn>
class seam {
public:
    explicit seam(Fn real) : real_(real), current_(real) {}
    const Fn& operator*() const { return current_; }
    Fn set(Fn replacement) {
        Fn previous = current_;
        current_ = replacement ? std::move(replacement) : real_;
        return previous;
    }

private:
    Fn real_;
    Fn current_;
};

}  // namespace pdf_run
