#include "variable_data/vd_settings_file.h"

#include "shared/length_limits.h"
#include "shared/units.h"
#include "variable_data/vd_job.h"
#include "variable_data/vd_row_limits.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

const QString kRecordName = QStringLiteral("variable_data");

QList<QStringList> padded_rows(const QList<QStringList>& rows) {
    QList<QStringList> out;
    for (QStringList row : rows) {
        while (row.size() < vd_col::Count) row.append(QString());
        out.append(row.mid(0, vd_col::Count));
    }
    return out;
}

QString quoted(QChar c) { return QLatin1Char('"') + c + QLatin1Char('"'); }

// The first character of `forbidden` in `text`, or a null character.
QChar first_of(const QString& text, const QString& forbidden) {
    for (const QChar c : text)
        if (forbidden.contains(c)) return c;
    return QChar();
}

// What in cell `text` of column `column` would come back changed on
// loading, as the refusal names it, or "" for a cell that comes back whole.
// Beyond the separators: a lone "*" is how an empty cell is written (in the
// Font cell both mean no face and no style, so it may stay), and a line
// break in the Text cell is written "$$", read back from the left, so a "$"
// typed before a "|", or a "$$" typed, would come back moved or as a break.
QString load_back_fault(const QString& text, qsizetype column) {
    const bool text_cell = column == vd_col::Text;
    const QChar bad = first_of(text, text_cell ? QStringLiteral("~#^{") : QStringLiteral("~#^{|"));
    if (!bad.isNull()) return quoted(bad);
    if (text == QLatin1String("*") && column != vd_col::Font) return QStringLiteral("\"*\" alone");
    if (text_cell && text.contains(QLatin1String("$|"))) return QStringLiteral("\"$\" before \"|\"");
    if (text_cell && text.contains(QLatin1String("$$"))) return QStringLiteral("\"$$\"");
    return QString();
}

}  // namespace

QString settings_file_text(const VdSettings& s) {
    QList<Module1::ScriptItem> items{
        {QStringLiteral("variable_box"), Module1::encode_list(padded_rows(s.rows))},
        {QStringLiteral("num_start"), s.num_start},
        {QStringLiteral("digits"), s.digits},
        {QStringLiteral("prefix_text"), s.prefix_text},
        {QStringLiteral("suffix_text"), s.suffix_text},
        {QStringLiteral("font_name"), Module1::encode_popup(s.font_name)},
        {QStringLiteral("text_color_picker"), Module1::encode_popup(s.text_color_picker)},
        {QStringLiteral("text_col"), s.text_col},
        {QStringLiteral("fill_opacity"), s.fill_opacity},
        {QStringLiteral("stroke_color_picker"), Module1::encode_popup(s.stroke_color_picker)},
        {QStringLiteral("stroke_col"), s.stroke_col},
        {QStringLiteral("stroke_width"), s.stroke_width},
        {QStringLiteral("odd_even"), Module1::encode_flags(s.odd_even)},
        {QStringLiteral("pg_no"), s.pg_no},
    };
    return kRecordName + QStringLiteral("\r\n") + Module1::settings_line(items) + QStringLiteral("\r\n");
}

QString settings_refusal(const VdSettings& s) {
    for (qsizetype r = 0; r < s.rows.size(); ++r) {
        const QStringList& row = s.rows[r];
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QString fault = load_back_fault(row[c], c);
            if (!fault.isEmpty())
                return QStringLiteral(
                           "Cannot save the settings: %1 in column %2 (%3) of row %4 would not load back.")
                    .arg(fault)
                    .arg(c + 1)
                    .arg(row.value(vd_col::Type).isEmpty() ? QStringLiteral("empty type")
                                                           : row.value(vd_col::Type))
                    .arg(r + 1);
        }
    }
    const QList<std::pair<QString, QString>> fields{
        {QStringLiteral("Start"), s.num_start},         {QStringLiteral("Min. Digits"), s.digits},
        {QStringLiteral("Prefix Text"), s.prefix_text}, {QStringLiteral("Suffix Text"), s.suffix_text},
        {QStringLiteral("Text Color"), s.text_col},     {QStringLiteral("Opacity"), s.fill_opacity},
        {QStringLiteral("Stroke Color"), s.stroke_col}, {QStringLiteral("Stroke Width"), s.stroke_width},
        {QStringLiteral("page text"), s.pg_no},
    };
    for (const auto& [label, value] : fields) {
        const QChar bad = first_of(value, QStringLiteral("~|{"));
        if (!bad.isNull())
            return QStringLiteral("Cannot save the settings: %1 in %2 would not load back.")
                .arg(quoted(bad), label);
    }
    return QString();
}

QString write_settings_file(const QString& path, const VdSettings& settings) {
    QSaveFile file(path);
    const QString failure =
        QStringLiteral("Unable to write %1\nCheck that its folder exists and can be written to.")
            .arg(QFileInfo(path).fileName());
    if (!file.open(QIODevice::WriteOnly)) return failure;
    const QByteArray bytes = settings_file_text(settings).toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) return failure;
    return QString();
}

VdSettingsRead read_settings_file(const QString& path) {
    VdSettingsRead result;
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("Unable to read %1").arg(QFileInfo(path).fileName());
        return result;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QString name = Module1::read_script_line(in);
    if (name.compare(kRecordName, Qt::CaseInsensitive) != 0) {
        result.status = VdSettingsRead::Invalid;
        result.message = QStringLiteral("Invalid file.");
        return result;
    }
    const QString line = Module1::read_script_line(in);
    result.status = VdSettingsRead::Ok;
    if (!line.isNull()) result.items = Module1::parse_settings_line(line);
    // A length no page can use is refused here, before the window takes any
    // of the file: loaded, it would only stop the next run.
    for (const Module1::ScriptItem& item : result.items) {
        const QString key = item.key.toLower();
        QString refusal;
        if (key == QLatin1String("variable_box"))
            refusal = vd_length_refusal(settings_rows(item.value));
        else if (key == QLatin1String("stroke_width"))
            refusal = Module1::position_refusal(QStringLiteral("Stroke width"), Module1::val(item.value));
        if (refusal.isEmpty()) continue;
        result.status = VdSettingsRead::Invalid;
        result.message = QStringLiteral("%1 cannot be loaded: %2").arg(QFileInfo(path).fileName(), refusal);
        result.items.clear();
        return result;
    }
    return result;
}

QList<QStringList> settings_rows(const QString& value) { return padded_rows(Module1::decode_list(value)); }
