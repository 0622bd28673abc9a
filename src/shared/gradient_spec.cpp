/*
 * Builds and parses the gradient spec text by position. write() joins fixed keys and values with
 * "@" and "%", with the stops from stops_text(). read() takes each value back through item(),
 * which splits on "%" and then on "@", and through read_stops(). Keys are never checked on
 * reading, so a value's meaning comes only from its place in the list.
 */
#include "shared/gradient_spec.h"

#include "shared/bounded_number.h"
#include "shared/text_helpers.h"

#include <QStringList>

namespace gradient_spec {

namespace {

// Field `n` (from 1) of `text` split at `separator`; "" past the end.
QString field(const QString& text, QChar separator, int n) {
    const QStringList parts = text.split(separator);
    // Any n below 1 or past the last field gives a null string, e.g. field("a@b", '@', 3).
    return n >= 1 && n <= parts.size() ? parts.at(n - 1) : QString();
}

}  // namespace

QString stops_text(const QList<Stop>& stops) {
    QStringList parts;
    parts.reserve(stops.size());
    // The location goes in as typed, so a lone stop with an empty location is written as its
    // colour followed by "*".
    for (const Stop& stop : stops) parts << stop.color + QLatin1Char('*') + stop.location;
    return parts.join(QLatin1Char('$'));
}

QString write(const Spec& spec) {
    return QStringLiteral("linear@") + Module1::one_zero(spec.linear) + QStringLiteral("%radial@") +
           Module1::one_zero(spec.radial) + QStringLiteral("%ang_menu@") + QString::number(spec.ang_menu) +
           QStringLiteral("%ang_rad@") + spec.ang_rad + QStringLiteral("%gradient_box@") +
           stops_text(spec.stops) + QStringLiteral("%text_col@") + spec.text_col +
           QStringLiteral("%stroke_col@") + spec.stroke_col + QStringLiteral("%stroke_width@") +
           spec.stroke_width + QStringLiteral("%fill_opacity@") + spec.fill_opacity +
           QStringLiteral("%stroke_opacity@") + spec.stroke_opacity;
}

bool is_gradient(const QString& text) {
    return text.left(6).compare(QLatin1String("linear"), Qt::CaseInsensitive) == 0;
}

QString item(const QString& spec, int index) {
    // Index 3 on "linear@1%radial@0%ang_menu@2%ang_rad@90" takes the fourth "%"-piece,
    // "ang_rad@90", and then its second "@"-field, "90".
    return field(field(spec, QLatin1Char('%'), index + 1), QLatin1Char('@'), 2);
}

QList<Stop> read_stops(const QString& stops) {
    QList<Stop> result;
    // Without this check, splitting "" would yield one empty piece, and so one stop with an empty
    // colour and location.
    if (stops.isEmpty()) return result;
    for (const QString& piece : stops.split(QLatin1Char('$'))) {
        result.append({field(piece, QLatin1Char('*'), 1), field(piece, QLatin1Char('*'), 2)});
    }
    return result;
}

Spec read(const QString& spec) {
    Spec s;
    // Only exactly "1" counts; "true" or " 1" read as false.
    s.linear = item(spec, kLinear) == QLatin1String("1");
    s.radial = item(spec, kRadial) == QLatin1String("1");
    s.ang_menu = Module1::bounded_int(item(spec, kAngMenu));
    s.ang_rad = item(spec, kAngRad);
    s.stops = read_stops(item(spec, kStops));
    s.text_col = item(spec, kTextCol);
    s.stroke_col = item(spec, kStrokeCol);
    s.stroke_width = item(spec, kStrokeWidth);
    s.fill_opacity = item(spec, kFillOpacity);
    s.stroke_opacity = item(spec, kStrokeOpacity);
    return s;
}

}  // namespace gradient_spec
