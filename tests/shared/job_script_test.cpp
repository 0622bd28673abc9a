/*
 * Tests the job-script helpers in Module1, which store settings as text. A record is a name line
 * followed by one settings line of "key~value" items joined by "|". Helpers encode the values: a
 * popup as an integer, flags as a comma list of 0 and 1, and a list as rows joined by "#" with
 * cells joined by "^". read_script_line reads one line from a QTextStream, accepting LF, CR LF or
 * a lone CR, and returns a null string at the end. The round-trip and encoding tests rely on that
 * null end.
 */
#include <gtest/gtest.h>

#include <limits>

#include "shared/job_script.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QTextStream>

namespace {

TEST(DecodeDesc, BraceGroups) {
    // A "{" starts a group that ends at the next "}", and nesting is not counted, so "{a{b}c}"
    // leaves "c}". A "{" with no "}" after it is dropped alone, keeping the text that follows
    // ("a{b" gives "ab"). A lone "}" is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},          {"abc", "abc"}, {"a{x}b", "ab"}, {"{x}{y}z", "z"},
        {"{}", ""},        {"a{b", "ab"},  {"a}b", "a}b"},  {"{a{b}c}", "c}"},
        {"a{b{c}d", "ad"}, {"{", ""},      {"}{", "}"},     {"x{1}y{2}", "xy"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Module1::decode_desc(QString::fromLatin1(value)), QString::fromLatin1(expected)) << value;
}

TEST(SettingsLine, ItemsAreSplitAndDecoded) {
    const QList<Module1::ScriptItem> items = Module1::parse_settings_line(
        "num_start~12|font_name~Arial{old}|odd_even~1,0,0,0|bare|empty~|extra~a~b|");
    ASSERT_EQ(items.size(), 6);  // the empty item after the last "|" is left out
    EXPECT_EQ(items[0].key, "num_start");
    EXPECT_EQ(items[0].value, "12");
    EXPECT_EQ(items[1].value, "Arial");
    EXPECT_EQ(items[2].value, "1,0,0,0");
    EXPECT_EQ(items[3].key, "bare");
    EXPECT_EQ(items[3].value, "");
    EXPECT_EQ(items[4].value, "");
    EXPECT_EQ(items[5].value, "a");  // only up to a second "~"
}

TEST(SettingsLine, PopupsFlagsAndLists) {
    EXPECT_EQ(Module1::encode_popup(-1), "-1");
    EXPECT_EQ(Module1::encode_popup(3), "3");
    EXPECT_EQ(Module1::decode_popup("-1"), -1);
    EXPECT_EQ(Module1::decode_popup("4"), 4);
    EXPECT_EQ(Module1::decode_popup("junk"), 0);
    // The popup text is truncated towards zero, and text that is not a number gives 0.
    EXPECT_EQ(Module1::decode_popup("2.9"), 2);
    // A number far beyond any row count selects no row rather than wrapping.
    EXPECT_EQ(Module1::decode_popup("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(Module1::decode_popup("-99999999999"), std::numeric_limits<int>::min());
    EXPECT_EQ(Module1::encode_flags({true, false, false, true}), "1,0,0,1");
    // Any field other than "1", such as "x", reads as false.
    EXPECT_EQ(Module1::decode_flags("1,0,x,1"), (QList<bool>{true, false, false, true}));

    const QList<QStringList> rows = {
        {"Text", "", "10", "20", "*", "", "", "A|B|C", "last"},
        {"Line", "x"},
    };
    const QString encoded = Module1::encode_list(rows);
    // An empty cell is written as "*", as is a cell that was "*". A "|" inside a cell is written
    // as "$$", so it cannot split the settings line the list is stored in.
    EXPECT_EQ(encoded, "Text^*^10^20^*^*^*^A$$B$$C^last#Line^x");
    QList<QStringList> back = Module1::decode_list(encoded);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0][7], "A|B|C");
    EXPECT_EQ(back[0][1], "");
    EXPECT_EQ(back[0][4], "");  // a cell that was exactly "*" comes back empty
    EXPECT_EQ(back[1], rows[1]);
    EXPECT_TRUE(Module1::decode_list("").isEmpty());
}

TEST(JobScript, RecordRoundTripThroughAFile) {
    TempFolder temp;
    const QString path = temp.file("variable_data.txt");
    const QList<QStringList> rows = {{"Text", "[1]", "", "12.00", "3.5", "0 0 0 1", "Arial", "x|y"}};
    const QList<Module1::ScriptItem> items = {
        {"num_start", "1"},
        {"font_name", "Open Sans"},
        {"odd_even", Module1::encode_flags({false, true, false, false})},
        {"pg_no", Module1::encode_popup(-1)},
        {"variable_box", Module1::encode_list(rows)},
    };
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        // write_record writes the name line, then the items as key~value joined by "|", ending the
        // line with a newline.
        Module1::write_record(out, "variable_data", items);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("variable_data\n"));
    EXPECT_FALSE(bytes.contains("|\n"));  // no "|" after the last item
    EXPECT_TRUE(bytes.endsWith("\n"));

    QTextStream in(bytes);
    EXPECT_EQ(Module1::read_script_line(in), "variable_data");
    // The second line is parsed back into items, which must match the written ones in order.
    const QList<Module1::ScriptItem> back = Module1::parse_settings_line(Module1::read_script_line(in));
    ASSERT_EQ(back.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(back[i].key, items[i].key);
        EXPECT_EQ(back[i].value, items[i].value);
    }
    EXPECT_EQ(Module1::decode_list(back[4].value), rows);
    EXPECT_EQ(Module1::decode_popup(back[3].value), -1);
    // A null string marks the end of the stream, which sets it apart from an empty line.
    EXPECT_TRUE(Module1::read_script_line(in).isNull());
}

TEST(JobScript, ReadsCrLfAndCrLineEnds) {
    for (const char* bytes :
         {"variable_data\r\na~1|b~2\r\n", "variable_data\ra~1|b~2\r", "variable_data\na~1|b~2"}) {
        QByteArray data(bytes);
        QTextStream in(&data);
        EXPECT_EQ(Module1::read_script_line(in), "variable_data") << bytes;
        EXPECT_EQ(Module1::read_script_line(in), "a~1|b~2") << bytes;
        EXPECT_TRUE(Module1::read_script_line(in).isNull()) << bytes;
    }
    // "\r\n" is one line end and the lone "\r" after it is another, so two empty lines come before
    // "x". The empty ones are not null, so a reader does not stop at them.
    QByteArray blank("\r\n\rx");
    QTextStream in(&blank);
    EXPECT_EQ(Module1::read_script_line(in), "");
    EXPECT_FALSE(Module1::read_script_line(in).isNull());
    EXPECT_EQ(Module1::read_script_line(in), "x");
}

TEST(JobScript, LineEndsHoldWhateverTheEncodingAndLineLength) {
    TempFolder tmp;
    const QString path = tmp.file("job.txt");
    // The loop stops after ten lines, so a reader that never reaches the end cannot make the test
    // hang.
    const auto readBack = [&](const QByteArray& bytes, QStringConverter::Encoding encoding) {
        QFile out(path);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        out.close();
        QStringList lines;
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QTextStream in(&f);
        in.setEncoding(encoding);
        for (QString line = Module1::read_script_line(in); !line.isNull() && lines.size() < 10;
             line = Module1::read_script_line(in))
            lines.append(line);
        return lines;
    };
    // Lone CRs after bytes that are not UTF-8 (a Latin-1 file): no character
    // is lost or read twice around a CR, whatever the stream's encoding.
    EXPECT_EQ(readBack("\xe9\xe9\rXY\rZ", QStringConverter::Latin1),
              QStringList({QString::fromLatin1("\xe9\xe9"), "XY", "Z"}));
    const QStringList asUtf8 = readBack("\xe9\xe9\rXY\rZ", QStringConverter::Utf8);
    // Those bytes are not valid UTF-8, so only the line count and the later lines are compared.
    ASSERT_EQ(asUtf8.size(), 3);
    EXPECT_EQ(asUtf8.mid(1), QStringList({"XY", "Z"}));
    // UTF-8 with CR LF, the first line crossing the stream's read-ahead block
    // (the CR LF pair falls on every place around its edge).
    for (qsizetype length = 8170; length < 8200; ++length) {
        SCOPED_TRACE(length);
        // The lines are "x" plus "length" two-byte characters. The second line holds a three-byte
        // euro sign, and the blank line between CR LF pairs must survive.
        const QString first = QStringLiteral("x") + QString(length, QChar(u'\u00e9'));
        const QString second = QStringLiteral("a~1|b~\u20ac");
        EXPECT_EQ(readBack(first.toUtf8() + "\r\n" + second.toUtf8() + "\r\n\r\nend", QStringConverter::Utf8),
                  QStringList({first, second, "", "end"}));
    }
    // A byte-order mark opening the file is not part of the first line.
    EXPECT_EQ(readBack("\xEF\xBB\xBFkey\r\nvalue", QStringConverter::Utf8), QStringList({"key", "value"}));
}

}  // namespace
