/*
 * Holds the start-up steps that need only Qt Core: the title and the maker's notice, locating and
 * creating the per-user data folder, writing the start PDF once, reading and splitting the
 * one-line preferences file, and choosing the default font. The functions share no state.
 * write_start_pdf cannot succeed while the folder it writes into is missing, so ensure_data_folder
 * comes before it.
 */
#include "shell/startup.h"

#include "shared/units.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <initializer_list>

namespace startup {

QString maker_notice() { return QStringLiteral("\u00A9 Orvane Vantrix"); }

// No separator goes before build_type: ("P", "2", "b") gives "P Utilities - Version : 2b".
QString window_title(const QString& product_name, const QString& version, const QString& build_type) {
    return product_name + " Utilities - Version : " + version + build_type;
}

QString data_folder_path(const QString& product_name) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(product_name);
}

// An existing entry decides at once: a folder passes and a file fails, with no attempt to create
// anything. The result of mkpath is ignored; refresh re-reads the disk, so the answer is what is
// actually there.
bool ensure_data_folder(const QString& path) {
    QFileInfo info(path);
    if (info.exists()) return info.isDir();
    QDir().mkpath(path);
    info.refresh();
    return info.isDir();
}

// The existence check comes first, so any existing file, even an empty one, returns true.
// QSaveFile writes to a temporary file and only commit puts it in place, so a short write that is
// cancelled leaves no file.
bool write_start_pdf(const QString& path, const QString& hex) {
    if (QFileInfo::exists(path)) return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The scan stops at the first CR or LF, so CR LF and LF endings cut at the same place, and a file
// with no line end gives its whole text. CR and LF are single bytes that never occur inside a
// UTF-8 sequence, so the cut cannot split a character.
QString read_pref_line(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray content = file.readAll();
    qsizetype end = content.size();
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] == '\r' || content[i] == '\n') {
            end = i;
            break;
        }
    }
    return QString::fromUtf8(content.left(end));
}

// "unit~mm||font~Arial~x|flag" gives (unit, mm), (font, Arial) and (flag, empty); the empty item
// between "||" is skipped. split always returns at least one part, so at(0) is safe, and "~v"
// gives an empty key.
QList<pref_item> parse_pref_line(const QString& line) {
    QList<pref_item> items;
    for (const QString& item : line.split('|')) {
        if (item.isEmpty()) continue;
        const QStringList parts = item.split('~');
        items.append({parts.at(0), parts.size() > 1 ? parts.at(1) : QString()});
    }
    return items;
}

bool is_unit(const QString& value) { return Module1::is_unit(value); }

// Rules are tried in order. An exact listed name returns the rule's spelling, while a twin returns
// the spelling that fonts uses. With fonts {"liberation sans"}, where matched("Arial") answers
// "Liberation Sans", Arial is not listed, the face is one of its twins and is listed, so
// "liberation sans" is returned.
QString choose_default_font(const QStringList& fonts, const std::function<QString(const QString&)>& matched) {
    // The metric twins are fontconfig's own table of metric-compatible
    // families; Arial and Helvetica share their widths, and Courier those of
    // Courier New, so each also takes the other's twins.
    struct Rule {
        const char* name;
        std::initializer_list<const char*> twins;
    };
    static const Rule rules[] = {{"Arial",
                                  {"Liberation Sans", "Arimo", "Albany", "Albany AMT", "Nimbus Sans",
                                   "Nimbus Sans L", "TeX Gyre Heros"}},
                                 {"Helvetica",
                                  {"Nimbus Sans", "Nimbus Sans L", "TeX Gyre Heros", "Liberation Sans",
                                   "Arimo", "Albany", "Albany AMT"}},
                                 {"Courier",
                                  {"Nimbus Mono PS", "Nimbus Mono L", "TeX Gyre Cursor", "Liberation Mono",
                                   "Cousine", "Cumberland", "Cumberland AMT"}}};
    // Returns the entry as fonts spells it, or empty when fonts does not hold the name.
    const auto listed = [&fonts](const QString& name) -> QString {
        for (const QString& font : fonts) {
            if (font.compare(name, Qt::CaseInsensitive) == 0) return font;
        }
        return QString();
    };
    for (const Rule& rule : rules) {
        const QString name = QLatin1String(rule.name);
        if (!listed(name).isEmpty()) return name;
        // Without matched, only the three exact names are tried before the fallback.
        if (!matched) continue;
        // Where only a twin is installed, the twin's own name: it is what
        // prints, and what every font popup can show.
        const QString face = matched(name);
        for (const char* twin : rule.twins) {
            if (face.compare(QLatin1String(twin), Qt::CaseInsensitive) == 0 && !listed(face).isEmpty())
                return listed(face);
        }
    }
    if (!fonts.isEmpty()) return fonts.first();
    return QStringLiteral("Arial");
}

}  // namespace startup
