#include "model/task_export.h"

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>

#include "dates/civil_date.h"
#include "text/ui_text.h"

namespace {

constexpr std::size_t calendar_line_octets = 75;
constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

bool is_continuation_byte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The calendar's DATE form of a day: YYYYMMDD.
std::string calendar_date(DayNumber day) {
    std::string text = format_date_text(day);
    std::string digits;
    for (char c : text) {
        if (c != '-') digits += c;
    }
    return digits;
}

// The task's text up to its first line break. A stored text holds none; the
// cut keeps the summary one line even for a store filled some other way.
std::string_view first_line(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

void add_line(std::string& out, std::string_view name, std::string_view value) {
    std::string line(name);
    line += ':';
    line += value;
    out += fold_calendar_line(line);
}

// The id of the first member of each copy group, in store order.
std::map<std::int32_t, std::int32_t> first_of_groups(const TaskStore& store) {
    std::map<std::int32_t, std::int32_t> first;
    for (const auto& [area, list] : store.areas()) {
        for (const Task& task : list) {
            if (task.group != 0) first.try_emplace(task.group, task.id);
        }
    }
    return first;
}

void add_to_do(std::string& out, AreaKey area, const Task& task,
               const std::map<std::int32_t, std::int32_t>& first_of_group) {
    out += "BEGIN:VTODO\r\n";
    add_line(out, "UID", calendar_uid(task.id));
    add_line(out, "DTSTAMP", calendar_stamp);
    add_line(out, "SUMMARY", escape_calendar_text(first_line(task.text)));
    if (!task.prompt.empty()) add_line(out, "DESCRIPTION", escape_calendar_text(task.prompt));
    if (!area.is_undated()) add_line(out, "DUE;VALUE=DATE", calendar_date(area.day()));
    add_line(out, "STATUS", task.done ? "COMPLETED" : "NEEDS-ACTION");
    if (task.colour != TaskColour::None) add_line(out, "CATEGORIES", escape_calendar_text(colour_name(task.colour)));
    if (task.group != 0) {
        const auto first = first_of_group.find(task.group);
        // Copies are equals, not parts of the first one, so they are its siblings.
        if (first != first_of_group.end() && first->second != task.id) {
            add_line(out, "RELATED-TO;RELTYPE=SIBLING", calendar_uid(first->second));
        }
    }
    out += "END:VTODO\r\n";
}

bool is_control(char c) { return (static_cast<unsigned char>(c) < 0x20) || c == 0x7F; }

void add_csv_row(std::string& out, std::initializer_list<std::string_view> fields, CsvCells cells) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out += ',';
        first = false;
        out += cells == CsvCells::Raw ? csv_field(field) : safe_csv_field(field);
    }
    out += "\r\n";
}

}  // namespace

std::string_view colour_name(TaskColour colour) {
    const UiText& english = ui_text_record(0);
    switch (colour) {
        case TaskColour::None:
            return {};
        case TaskColour::Red:
            return english.text(TextId::ColourRed);
        case TaskColour::Yellow:
            return english.text(TextId::ColourYellow);
        case TaskColour::Green:
            return english.text(TextId::ColourGreen);
        case TaskColour::Purple:
            break;
    }
    return english.text(TextId::ColourPurple);
}

std::string calendar_uid(std::int32_t id) { return "task-" + std::to_string(id) + "@tavolin"; }

std::string escape_calendar_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ';':
                out += "\\;";
                break;
            case ',':
                out += "\\,";
                break;
            case '\r':
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                out += "\\n";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (is_control(c) && c != '\t') {
                    out += replacement_character;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string fold_calendar_line(std::string_view line) {
    std::string out;
    out.reserve(line.size() + line.size() / 32 + 2);
    // The first physical line holds 75 octets; each further one a space and 74.
    std::size_t room = calendar_line_octets;
    while (line.size() > room) {
        std::size_t cut = room;
        // Back to the start of the sequence the cut would split; a sequence
        // is at most four octets, so the cut never reaches the line's start.
        while (cut > 0 && is_continuation_byte(line[cut])) --cut;
        if (cut == 0) cut = room;  // not UTF-8 at all: cut where the room ends
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        room = calendar_line_octets - 1;
    }
    out.append(line);
    out += "\r\n";
    return out;
}

std::string write_calendar_text(const TaskStore& store) {
    const auto first_of_group = first_of_groups(store);
    std::string out =
        "BEGIN:VCALENDAR\r\n"
        "VERSION:2.0\r\n"
        "PRODID:-//Tavolin//tavolin-file//EN\r\n";
    for (const auto& [area, list] : store.areas()) {
        for (const Task& task : list) add_to_do(out, area, task, first_of_group);
    }
    out += "END:VCALENDAR\r\n";
    return out;
}

std::string csv_field(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string safe_csv_field(std::string_view field) {
    std::string cell;
    cell.reserve(field.size() + 1);
    for (char c : field) {
        if (is_control(c) && c != '\t' && c != '\r' && c != '\n') {
            cell += replacement_character;
        } else {
            cell += c;
        }
    }
    if (cell.empty() || std::string_view("=+-@\t\r").find(cell.front()) == std::string_view::npos) {
        return csv_field(cell);
    }
    // A spreadsheet reads such a cell as a formula; the quote makes it text,
    // and the quotes around the field keep the quote from being taken away.
    std::string out = "\"'";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string write_csv_text(const TaskStore& store, CsvCells cells) {
    std::string out = "\xEF\xBB\xBF";
    add_csv_row(out, {"date", "done", "colour", "text", "prompt"}, cells);
    for (const auto& [area, list] : store.areas()) {
        const std::string date = area.is_undated() ? std::string() : format_date_text(area.day());
        for (const Task& task : list) {
            add_csv_row(out, {date, task.done ? "1" : "0", colour_name(task.colour), task.text, task.prompt}, cells);
        }
    }
    return out;
}
