// Reading a window's rows and places, given as text, into form controls.
#include "imposition/common/imposition_form_rows.h"

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace imposition_form {

namespace {

using form_table::Align;
using form_table::Kind;
using form_table::Shown;

// Names and captions read from the text live as long as the program, as the
// form tables' own do.
const char* kept(std::string_view text) {
    // The set owns one copy of each distinct text; emplace returns the existing element for a
    // repeat, so the same text always yields the same pointer, and an unordered_set's elements
    // keep their addresses when it rehashes, so pointers handed out earlier stay valid.
    static std::unordered_set<std::string> texts;
    return texts.emplace(text).first->c_str();
}

[[noreturn]] void bad_entry(std::string_view entry, const char* why) {
    // The entry is printed by its length, since a string_view need not end in a null.
    qFatal("imposition form: %s in \"%.*s\"", why, int(entry.size()), entry.data());
    std::abort();
}

template <class Value, size_t N>
Value named_value(const std::pair<std::string_view, Value> (&names)[N], std::string_view word,
                  std::string_view line) {
    // A plain linear search; "Centre" in kAligns gives Align::Centre, while a misspelling such as
    // "Center" stops the program, so no caller ever gets a made-up value.
    for (const auto& [name, value] : names) {
        if (name == word) return value;
    }
    bad_entry(line, "unknown word");
}

constexpr std::pair<std::string_view, Kind> kKinds[] = {
    {"Label", Kind::Label},           {"TextField", Kind::TextField},
    {"Measure", Kind::Measure},       {"MeasureN", Kind::MeasureN},
    {"CheckBox", Kind::CheckBox},     {"PopupMenu", Kind::PopupMenu},
    {"UnitPopup", Kind::UnitPopup},   {"ColorPicker", Kind::ColorPicker},
    {"PushButton", Kind::PushButton}, {"BevelButton", Kind::BevelButton},
    {"RunButton", Kind::RunButton},   {"ProgressBar", Kind::ProgressBar},
};
constexpr std::pair<std::string_view, Align> kAligns[] = {
    {"Default", Align::Default}, {"Left", Align::Left}, {"Centre", Align::Centre}, {"Right", Align::Right}};
constexpr std::pair<std::string_view, Shown> kShown[] = {
    {"Yes", Shown::Yes}, {"Never", Shown::Never}, {"Later", Shown::Later}};
// "-" maps to kNone so the state column always holds a word; the flags of a state such as
// "Ticked+Disabled" are OR-ed together by rows_from_text.
constexpr std::pair<std::string_view, unsigned> kFlags[] = {
    {"-", form_table::kNone},
    {"Ticked", form_table::kTicked},
    {"Disabled", form_table::kDisabled},
    {"Font10", form_table::kFont10},
    {"Font11", form_table::kFont11},
    {"JobGreen", form_table::kJobGreen},
    {"PlateGreen", form_table::kPlateGreen},
    {"OffPanel", form_table::kOffPanel},
    {"ReadOnly", form_table::kReadOnly},
};

// The next word of `text` from `at` (blanks apart), and `at` moved past it.
std::string_view next_word(std::string_view text, size_t& at) {
    // With only blanks left, find_first_not_of gives npos and the clamp to the text's size yields
    // an empty word, which callers take as the line's end. Only the space character separates
    // words, so a tab stays inside a word.
    at = std::min(text.find_first_not_of(' ', at), text.size());
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end;
    return word;
}

// Whole numbers apart by `separator`: a place's "left,top", a size's "WxH".
std::vector<int> numbers(std::string_view text, char separator, std::string_view entry) {
    std::vector<int> values;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        int value = 0;
        // from_chars takes an optional minus sign and digits; anything other than the separator or
        // the end after a number stops the program. "120,40" with ',' gives {120, 40}, "12a"
        // stops, and empty text gives no values, which callers reject by count.
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || (next != end && *next != separator)) bad_entry(entry, "bad number");
        values.push_back(value);
        // Step past the separator; a trailing one, as in "12,", leaves the loop at the end with
        // {12}.
        at = next == end ? end : next + 1;
    }
    return values;
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        // Empty lines, including blank ones between lines, are skipped because their end equals
        // their start.
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// One entry of a form's places, split into its parts.
struct Entry {
    std::string_view text;  // the whole entry, for messages
    std::string_view name;
    int index = -1;
    std::string_view key;
    std::vector<int> place;
};

std::vector<Entry> entries(std::string_view places) {
    std::vector<Entry> out;
    for (const std::string_view line : lines(places)) {
        size_t at = 0;
        while (true) {
            // Words pair up as target then place. A line with an odd count gives its last target
            // an empty place, which yields no numbers and fails the place check.
            const std::string_view target = next_word(line, at);
            if (target.empty()) break;
            const std::string_view place = next_word(line, at);
            Entry e;
            // The message text spans from the target's first letter to the place's last, blanks
            // between included, all inside the same line.
            e.text = std::string_view(target.data(), size_t(place.data() + place.size() - target.data()));
            const size_t eq = target.find('=');
            // Without '=', find gives npos and the whole target serves as both name and key;
            // "unit_label#3=mm" gives name "unit_label", index 3 and key "mm".
            e.name = target.substr(0, eq);
            e.key = eq == std::string_view::npos ? e.name : target.substr(eq + 1);
            if (const size_t hash = e.name.find('#'); hash != std::string_view::npos) {
                const std::string_view digits = e.name.substr(hash + 1);
                // A '#' with no digits after it fails to parse and stops the program.
                if (std::from_chars(digits.data(), digits.data() + digits.size(), e.index).ec != std::errc())
                    bad_entry(e.text, "bad member index");
                e.name = e.name.substr(0, hash);
            }
            e.place = numbers(place, ',', e.text);
            // A place is either left,top or left,top,width,height.
            if (e.place.size() != 2 && e.place.size() != 4) bad_entry(e.text, "bad place");
            out.push_back(std::move(e));
        }
    }
    return out;
}

const Row& row_named(std::string_view key, std::span<const Row> own_rows, std::string_view entry) {
    // Own rows come first, so a window's row with the same key as a shared one hides it.
    for (std::span<const Row> rows : {own_rows, shared_rows()}) {
        for (const Row& row : rows) {
            if (key == row.key) return row;
        }
    }
    bad_entry(entry, "no row");
}

}  // namespace

// Each line reads, for example, "opa CheckBox 56x20 Left Yes Ticked OPA marks": name, kind, size,
// alignment, visibility, state, then the caption "OPA marks". A line may stop after the visibility
// word: the empty state word runs no flag pass, and the caption is left empty.
std::vector<Row> rows_from_text(std::string_view text) {
    std::vector<Row> rows;
    for (const std::string_view line : lines(text)) {
        size_t at = 0;
        Row row;
        // The name is stored as a const char*, so it must outlive the text it was read from.
        row.key = kept(next_word(line, at));
        row.kind = named_value(kKinds, next_word(line, at), line);
        const std::vector<int> size = numbers(next_word(line, at), 'x', line);
        if (size.size() != 2) bad_entry(line, "bad size");
        row.size = {size[0], size[1]};
        row.align = named_value(kAligns, next_word(line, at), line);
        row.shown = named_value(kShown, next_word(line, at), line);
        const std::string_view flags = next_word(line, at);
        for (size_t from = 0; from < flags.size();) {
            const size_t end = std::min(flags.find('+', from), flags.size());
            row.flags |= named_value(kFlags, flags.substr(from, end - from), line);
            // Step past the '+'; an empty piece, as in "Ticked++Font10", is an unknown word and
            // stops the program.
            from = end + 1;
        }
        // The caption is the rest of the line, inner blanks and all.
        at = std::min(line.find_first_not_of(' ', at), line.size());
        // Trailing blanks at the end of the line stay part of the caption.
        row.caption = kept(line.substr(at));
        rows.push_back(row);
    }
    return rows;
}

// Each place entry becomes one control in the order written. "opa 10,20" takes the row's 56x20,
// while "opa 10,20,70,24" uses 70x24. The name is kept because the control holds a const char*,
// and the row's caption pointer is already lasting.
std::vector<form_table::Control> place_controls(std::string_view places, std::span<const Row> own_rows) {
    std::vector<form_table::Control> controls;
    for (const Entry& e : entries(places)) {
        const Row& row = row_named(e.key, own_rows, e.text);
        const bool sized = e.place.size() == 4;
        controls.push_back({kept(e.name), e.index, row.kind, row.caption, row.align, e.place[0], e.place[1],
                            sized ? e.place[2] : row.size.width, sized ? e.place[3] : row.size.height,
                            row.shown, row.flags});
    }
    return controls;
}

// The first entry whose key matches wins, and "lbl=job_caption 10,20" gives {"lbl", -1}. With no
// match the name is empty and the index is -1. The name views the `places` text, so it lives only
// as long as that text. A malformed place text stops the program here too.
Placed placed_from(std::string_view places, std::string_view key) {
    for (const Entry& e : entries(places)) {
        if (e.key == key) return {e.name, e.index};
    }
    return {};
}

}  // namespace imposition_form
