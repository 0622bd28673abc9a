/*
 * Replaces the description fields in a job text; the four-argument form asks Module1 for today's
 * date text and passes it to the five-argument form.
 */
#include "imposition/common/description_fields.h"

#include "shared/text_helpers.h"

namespace imposition {

QString expand_description(const QString& text, const QString& file_name, qint64 number, qint64 total,
                           const QString& date) {
    QString s = text;
    s.replace(QLatin1String("[filename]"), file_name, Qt::CaseInsensitive);
    s.replace(QLatin1String("[date]"), date, Qt::CaseInsensitive);
    s.replace(QLatin1String("[page]"), QString::number(number), Qt::CaseInsensitive);
    // "[page]" does not match inside "[pageof]", so the earlier pass leaves this field whole;
    // number 3 and total 8 give "3 of 8".
    s.replace(QLatin1String("[pageof]"),
              QString::number(number) + QLatin1String(" of ") + QString::number(total), Qt::CaseInsensitive);
    return s;
}

QString expand_description(const QString& text, const QString& file_name, qint64 number, qint64 total) {
    return expand_description(text, file_name, number, total, Module1::current_date_string());
}

}  // namespace imposition
