#pragma once

// A long file that qpdf's page merge makes from several hundred small forms
// (merged_forms_pdf.h, each drawn in a font it embeds whole, the fonts every
// machine has in turn) and the pages of other documents, as an office joins
// the forms it gathered: many of its widgets reachable from its pages only.

#include "../tests/support/merged_forms_pdf.h"
#include "child_process.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace bench {

// The font programs installed on every machine (Liberation, DejaVu), for
// the forms to embed in turn.
inline QList<QByteArray> installed_fonts() {
    QList<QByteArray> programs;
    for (const char* folder : {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/dejavu"}) {
        for (const QFileInfo& f :
             QDir(QString::fromLatin1(folder)).entryInfoList({QStringLiteral("*.ttf")})) {
            QFile file(f.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly)) programs << file.readAll();
        }
    }
    return programs;
}

// `forms` small forms made in `folder`, each followed by pages of `joined`
// (a long real-like file) until `pages` pages in all, merged by qpdf (run
// through `launcher`) into `out`; `packed`: its objects packed into object
// streams as qpdf packs them (--object-streams=generate), where reading
// any one of them makes a parser read its whole stream; `inherited`: every
// third form giving its page's box on its page tree node, which the merge
// writes as an object of its own.
inline bool make_merged_forms_input(ChildLauncher& launcher, const QString& folder, const QString& joined,
                                    int forms, int pages, const QString& out, bool packed = false,
                                    bool inherited = false) {
    // Its warnings (the widgets it leaves unreached) unprinted.
    std::vector<std::string> argv{"qpdf", "--no-warn", "--empty", "--pages"};
    if (packed) argv.insert(argv.begin() + 1, "--object-streams=generate");
    const int others = pages - forms;
    int taken = 0;
    const QList<QByteArray> fonts = installed_fonts();
    for (int i = 0; i < forms; ++i) {
        const QString path =
            QDir(folder).filePath(QStringLiteral("form%1.pdf").arg(i, 3, 10, QLatin1Char('0')));
        if (!merged_forms::write(path, i, fonts.isEmpty() ? QByteArray() : fonts[i % fonts.size()],
                                 inherited && i % 3 == 2))
            return false;
        argv.push_back(path.toStdString());
        const int upTo = int((long long)others * (i + 1) / forms);
        if (upTo > taken) {
            argv.push_back(joined.toStdString());
            argv.push_back(std::to_string(taken + 1) + "-" + std::to_string(upTo));
            taken = upTo;
        }
    }
    argv.push_back("--");
    argv.push_back(out.toStdString());
    const std::optional<ChildRun> r = launcher.run(argv, "");
    // qpdf exits 3 for "succeeded with warnings" (the widgets it leaves
    // unreached); the output is written.
    return r && WIFEXITED(r->status) && (WEXITSTATUS(r->status) == 0 || WEXITSTATUS(r->status) == 3);
}

}  // namespace bench
