/*
 * Checks a run's inputs against the outputs they would write and returns one message per input, in
 * input order, empty for an input that stays. An input is left out when its output is itself an
 * input, or a folder holding one, or when an earlier input that stays already claims the same
 * output. Paths are compared as text once made absolute and cleaned.
 */
#include "shared/run_outputs.h"

#include <QDir>
#include <QFileInfo>

namespace run_outputs {

namespace {

// Cleaning makes spellings such as a/../b.pdf and b.pdf in one folder compare equal; links are not
// followed.
QString key(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

QString name(const QString& path) { return QFileInfo(path).fileName(); }

// Whether `path` is `output` or lies inside it.
bool covers(const QString& output, const QString& path) {
    // The added slash keeps an output named job from covering job2.pdf, while job/x.pdf is
    // covered.
    return path == output || path.startsWith(output + QLatin1Char('/'));
}

}  // namespace

QStringList clashes(const QStringList& inputs, const std::function<QString(const QString&)>& output_of) {
    QStringList in_keys;
    for (const QString& input : inputs) in_keys << (input.isEmpty() ? QString() : key(input));

    QStringList messages;
    QStringList claimed;     // outputs of the inputs that stay in the run
    QStringList claimed_by;  // and the inputs that claim them
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const QString& input = inputs[i];
        // An empty input gets an empty message and is skipped in every comparison, so the messages
        // stay aligned with the inputs.
        if (input.isEmpty()) {
            messages << QString();
            continue;
        }
        const QString out = key(output_of(input));
        QString message;
        // The input is compared with itself too, so an output that is its own input is left out;
        // only the first clash found is reported.
        for (qsizetype j = 0; j < in_keys.size() && message.isEmpty(); ++j) {
            if (!in_keys[j].isEmpty() && covers(out, in_keys[j])) {
                message = name(input) + QStringLiteral(" is left out: its output ") + name(out) +
                          (in_keys[j] == out ? QStringLiteral(" is an input of this run.")
                                             : QStringLiteral(" holds ") + name(inputs[j]) +
                                                   QStringLiteral(", an input of this run."));
            }
        }
        const qsizetype earlier = claimed.indexOf(out);
        if (message.isEmpty() && earlier >= 0) {
            message = name(input) + QStringLiteral(" is left out: its output ") + name(out) +
                      QStringLiteral(" is also the output of ") + name(claimed_by[earlier]) +
                      QStringLiteral(" in this run.");
        }
        // Only inputs that stay claim their outputs: of two inputs sharing an output the first
        // stays and the second is left out, and an input left out for another clash claims
        // nothing.
        if (message.isEmpty()) {
            claimed << out;
            claimed_by << input;
        }
        messages << message;
    }
    return messages;
}

}  // namespace run_outputs
