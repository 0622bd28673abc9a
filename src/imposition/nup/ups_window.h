#pragma once

#include "imposition/common/imposition_window.h"
#include "imposition/nup/nup_job.h"

#include <QString>

class QCheckBox;
class QLabel;
class QTimer;

// The n-up imposition window "MULTIPLE COPIES" (window key "ups"). The operator
// sets a sheet and print area (or picks a sheet set), the grid, the marks and
// the layout mode, then drops PDFs on the run button or picks them after a
// click; each input is imposed into `<name>_ups.pdf` beside it.
//
// The imposition base holds the shared form and handlers; this window adds
// the layout modes (mixed, head-to-head, work and turn or tumble, fill
// blanks), the job text size, its handler chains and its writer dispatch.
class ups : public imposition_window {
    Q_OBJECT

public:
    ups();

    // The one instance: created (form built, opening run) on first use and gone
    // once the window has closed.
    static ups* instance();

    // The form as a job for the writers (lengths in points), for `input`.
    NupJob read_job(const QString& input) const;

    // The run: checks the sizes, imposes every entry of Module1::files in turn
    // with the writer the layout boxes choose, and reports the result.
    void do_action() override;

    // What the run keeps of the last writer call for its closing message.
    int ocol = 0;
    int orow = 0;
    int total = 0;

    // The controls of this window alone, by their form names.
    QCheckBox* mixed = nullptr;
    QCheckBox* head = nullptr;
    QCheckBox* turn = nullptr;
    QCheckBox* tumble = nullptr;
    QCheckBox* fill_blanks = nullptr;

    QLabel* Label38 = nullptr;
    QLineEdit* job_desc_size = nullptr;

    QTimer* Timer1 = nullptr;

    // Handlers, by the control and event they answer.
    void centre_page_Action() override;
    void duplex_Action() override;
    void cut_marks_Action() override;

    void mixed_Action();
    void turn_Action();
    void tumble_Action();
    void head_Action();

    bool Label38_MouseDown(int x, int y) { return job_label_MouseDown(x, y); }

protected:
    void open_own_controls() override;
    void help_button_Action() override;

private:
    void reset_run_button();
    // After a run that wrote `written` outputs, the last of them `last`.
    void show_result_message(const NupResult& last, int written);
    NupResult impose(const NupJob& job);

    // Both layout boxes share one handler, told which is which.
    void work_and_turn_or_tumble(QCheckBox* box, QCheckBox* other);
};
