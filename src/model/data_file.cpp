#include "model/data_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>

#include "model/hex_digits.h"
#include "text/utf8_text.h"

namespace {

constexpr std::array<std::string_view, 7> language_codes{"en", "es", "pt", "de", "fr", "ja", "zh"};

bool is_language_code(std::string_view code) {
    return std::find(language_codes.begin(), language_codes.end(), code) != language_codes.end();
}

// A choice's number in the file is its place in its enum.
template <typename Choice>
constexpr std::uint32_t stored_number(Choice choice) {
    return static_cast<std::uint32_t>(choice);
}

// The colours' numbers 0 to 4; a larger number counts as the last colour.
TaskColour colour_of_number(std::uint64_t number) {
    return static_cast<TaskColour>(std::min<std::uint64_t>(number, stored_number(TaskColour::Purple)));
}

bool is_period(std::int32_t days) { return days == 7 || days == 14 || days == 21 || days == 30; }

bool is_valid_restore_rect(const RectI& rect) { return rect.left < rect.right && rect.top < rect.bottom; }

constexpr std::uint64_t fnv_basis = 0xcbf29ce484222325ull;
constexpr std::uint64_t fnv_prime = 0x100000001b3ull;

std::uint64_t fnv1a_64_from(std::uint64_t hash, const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * fnv_prime;
    return hash;
}

// ---- Writing ----------------------------------------------------------------

// Writes into a buffer sized up front, growing it only when the estimate
// falls short, so each piece is one copy without the string's own checks.
class TextBuilder {
public:
    explicit TextBuilder(std::size_t estimate) { text_.resize(estimate); }

    TextBuilder& operator<<(std::string_view part) {
        char* out = room(part.size());
        if (!part.empty()) std::memcpy(out, part.data(), part.size());
        used_ += part.size();
        return *this;
    }
    TextBuilder& operator<<(char c) {
        *room(1) = c;
        ++used_;
        return *this;
    }
    template <typename Integer>
    TextBuilder& number(Integer value) {
        char* out = room(24);
        used_ += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
        return *this;
    }
    void escaped(std::string_view prompt) {
        char* out = room(2 * prompt.size());
        char* const begin = out;
        for (const char c : prompt) {
            if (c == '\\' || c == '\n' || c == '\t') {
                *out++ = '\\';
                *out++ = c == '\\' ? '\\' : c == '\n' ? 'n' : 't';
            } else {
                *out++ = c;
            }
        }
        used_ += static_cast<std::size_t>(out - begin);
    }
    // Hashes what was written since the last call. Called after each task,
    // the hash's chain of multiplications runs beside the composing of the
    // next one instead of in a pass of its own over the whole text.
    void hash_written() {
        hash_ = fnv1a_64_from(hash_, reinterpret_cast<const unsigned char*>(text_.data()) + hashed_, used_ - hashed_);
        hashed_ = used_;
    }
    std::uint64_t hash() const { return hash_; }
    std::string& finish() {
        text_.resize(used_);
        return text_;
    }

private:
    char* room(std::size_t size) {
        if (text_.size() - used_ < size) text_.resize(std::max(text_.size() * 2, used_ + size));
        return text_.data() + used_;
    }

    std::string text_;
    std::size_t used_ = 0;
    std::uint64_t hash_ = fnv_basis;
    std::size_t hashed_ = 0;
};

// How many tasks ahead the writer asks for their texts.
constexpr std::size_t prefetch_distance = 16;

void prefetch_texts(const Task& task) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(task.text.data());
    if (!task.prompt.empty()) __builtin_prefetch(task.prompt.data());
#else
    (void)task;
#endif
}

constexpr std::size_t uid_line_size = 9 + task_uid_digits;

void write_setting(TextBuilder& out, std::string_view key, std::int64_t value) {
    (out << "cfg\t" << key << '\t').number(value) << '\n';
}

template <std::size_t N>
void write_setting_list(TextBuilder& out, std::string_view key, const std::array<std::int32_t, N>& values) {
    out << "cfg\t" << key << '\t';
    for (std::size_t i = 0; i < N; ++i) {
        if (i != 0) out << ' ';
        out.number(values[i]);
    }
    out << '\n';
}

// The task's identity, on a line of a key that a reader without it ignores.
void write_uid(TextBuilder& out, const TaskUid& uid) {
    char digits[task_uid_digits];
    format_task_uid(uid, digits);
    out << "cfg\tuid\t" << std::string_view(digits, task_uid_digits) << '\n';
}

// A series, on lines of keys that a reader without series ignores: it then
// shows the series' first day as a plain task.
void write_series(TextBuilder& out, const RepeatSeries& series) {
    out << "cfg\trepeat\t" << repeat_rule_word(series.rule) << '\n';
    if (series.until) out << "cfg\tuntil\t" << format_date_text(*series.until) << '\n';
    for (const DayNumber day : series.skipped) out << "cfg\tskip\t" << format_date_text(day) << '\n';
    for (const DayNumber day : series.ticked) out << "cfg\tdoneon\t" << format_date_text(day) << '\n';
    for (const DayColour& entry : series.coloured) {
        (out << "cfg\tcoloron\t" << format_date_text(entry.day) << ' ').number(stored_number(entry.colour)) << '\n';
    }
}

std::size_t series_size(const RepeatSeries& series) {
    return 32 + 24 * (series.skipped.size() + series.ticked.size() + series.coloured.size() + 1);
}

std::size_t estimated_size(const TaskStore& store) {
    std::size_t size = 1024 + store.day_colours().size() * 24;
    for (const auto& [area, list] : store.areas()) {
        for (const Task& task : list) {
            size += task.text.size() + 40 + uid_line_size;
            if (!task.prompt.empty()) size += task.prompt.size() + task.prompt.size() / 8 + 16;
            if (task.repeat) size += series_size(*task.repeat);
        }
    }
    return size;
}

// ---- Reading ----------------------------------------------------------------

bool parse_signed32(std::string_view text, std::int32_t& out) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > std::int64_t{1} << 31) return false;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// An optional "+" and ASCII digits, at most max.
bool parse_unsigned(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > max) return false;
    }
    out = value;
    return true;
}

// An optional "+" and hexadecimal digits, any count, below 2^64.
bool parse_check_value(std::string_view text, std::uint64_t& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        const std::optional<std::uint64_t> digit = hex_digit_value(c);
        if (!digit) return false;
        if ((value >> 60) != 0) return false;
        value = (value << 4) | *digit;
    }
    out = value;
    return true;
}

// The leading parts of a space-separated list that are signed 32-bit numbers,
// up to the first one that is not; counts every number, stores up to N.
template <std::size_t N>
std::size_t parse_number_list(std::string_view text, std::array<std::int32_t, N>& values) {
    std::size_t count = 0;
    while (true) {
        const std::size_t space = text.find(' ');
        std::int32_t value;
        if (!parse_signed32(text.substr(0, space), value)) return count;
        if (count < N) values[count] = value;
        ++count;
        if (space == std::string_view::npos) return count;
        text.remove_prefix(space + 1);
    }
}

bool parse_pair(std::string_view text, std::int32_t& first, std::int32_t& second) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return false;
    return parse_signed32(text.substr(0, space), first) && parse_signed32(text.substr(space + 1), second);
}

const std::string& unescape(std::string_view value, std::string& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = value.find('\\', start);
        // A backslash at the very end stays a backslash.
        if (slash == std::string_view::npos || slash + 1 == value.size()) {
            out.append(value.data() + start, value.size() - start);
            return out;
        }
        out.append(value.data() + start, slash - start);
        const char next = value[slash + 1];
        out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next);
        start = slash + 2;
    }
}

std::size_t line_of_offset(std::string_view bytes, std::size_t offset) {
    return 1 + static_cast<std::size_t>(
                   std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The check line's hash over the bytes before it, with every byte of the file
// checked as UTF-8 in the same pass: the hash's chain of multiplications
// leaves the processor idle enough that the check costs next to nothing. The
// reader feeds it each line as it takes it, so the hash also runs beside the
// line's own work instead of in a pass of its own.
class FileCheck {
public:
    FileCheck(std::string_view bytes, std::size_t hash_end) : bytes_(bytes), hash_end_(hash_end) {}

    // Hashes and checks the bytes up to end, which is at most the end of the
    // hashed part and follows an LF (or ends the hashed part): no valid UTF-8
    // sequence spans an LF, so checking piece by piece finds what checking
    // the whole would.
    void take(std::size_t end) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
        std::uint64_t h = hash_;
        std::size_t i = hashed_;
        for (; i + 8 <= end; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            for (std::size_t k = 0; k < 8; ++k) h = (h ^ data[i + k]) * fnv_prime;
            if (checked_ >= i + 8) continue;
            if ((word & 0x8080808080808080ull) == 0) {
                checked_ = i + 8;
                continue;
            }
            check_up_to(i + 8);
        }
        for (; i < end; ++i) h = (h ^ data[i]) * fnv_prime;
        check_up_to(end);
        hash_ = h;
        hashed_ = end;
    }

    // Hashes what the reader left (after a damaged line) and checks the rest
    // of the file, the check line included. Gives the first invalid offset or npos.
    std::size_t finish() {
        take(hash_end_);
        check_up_to(bytes_.size());
        return invalid_;
    }
    std::uint64_t hash() const { return hash_; }

private:
    void check_up_to(std::size_t end) {
        while (checked_ < end && invalid_ == std::string_view::npos) {
            if (static_cast<unsigned char>(bytes_[checked_]) < 0x80) {
                ++checked_;
                continue;
            }
            const std::size_t length = utf8_sequence_length(bytes_, checked_);
            if (length == 0) {
                invalid_ = checked_;
                return;
            }
            checked_ += length;
        }
    }

    std::string_view bytes_;
    std::size_t hash_end_;
    std::uint64_t hash_ = fnv_basis;
    std::size_t hashed_ = 0;
    std::size_t checked_ = 0;  // bytes before this offset are valid UTF-8, or invalid_ is set
    std::size_t invalid_ = std::string_view::npos;
};

// The part of the bytes before the check line when the check line is not checked.
std::string_view content_without_check(std::string_view bytes) {
    std::string_view last = bytes;
    if (!last.empty() && last.back() == '\n') last.remove_suffix(1);
    const std::size_t newline = last.rfind('\n');
    const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
    last.remove_prefix(start);
    if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
    if (last == "end" || last.starts_with("end\t")) return bytes.substr(0, start);
    return bytes;
}

}  // namespace

// Fills a new store line by line; a friend of TaskStore so that text of the
// already checked file is not checked again.
class DataFileReader {
public:
    // With a check, each line is handed to it once taken.
    DataFileReader(std::string_view content, FileCheck* check) : content_(content), check_(check) {}

    std::variant<LoadedData, DataDamage> run() {
        Fields line;
        if (!next_line(line) || line.count != 1 || !is_data_file_header(line[0])) {
            return DataDamage{"the first line is not the header", 1};
        }
        while (next_line(line)) {
            if (const char* reason = read_line(line)) return DataDamage{reason, line_number_};
        }
        store_.finish_loading(groups_);
        return LoadedData{std::move(settings_), std::move(store_)};
    }

private:
    // A line split at TAB into at most four fields, the fourth keeping further TABs.
    struct Fields {
        std::array<std::string_view, 4> field;
        std::size_t count = 0;
        std::string_view operator[](std::size_t i) const { return field[i]; }
    };

    // Takes the next line, without its LF and one CR before it, and splits it.
    // One pass finds the TABs and the LF together; only the rest of a line
    // after its third TAB is searched for the LF in one call.
    bool next_line(Fields& line) {
        const std::size_t size = content_.size();
        if (position_ >= size) return false;
        ++line_number_;
        line.count = 0;
        std::size_t start = position_;
        std::size_t end = position_;
        for (; end < size && content_[end] != '\n'; ++end) {
            if (content_[end] != '\t') continue;
            line.field[line.count++] = content_.substr(start, end - start);
            start = end + 1;
            if (line.count == 3) {
                end = std::min(content_.find('\n', start), size);
                break;
            }
        }
        position_ = end + 1;
        if (check_ != nullptr) check_->take(std::min(position_, size));
        if (end > start && content_[end - 1] == '\r') --end;
        line.field[line.count++] = content_.substr(start, end - start);
        return true;
    }

    bool read_area(std::string_view field, AreaKey& area) {
        if (field == "-") {
            area = AreaKey::undated();
            return true;
        }
        // Tasks of one day follow each other, so the last date is usually the same.
        if (!last_date_text_.empty() && field == last_date_text_) {
            area = AreaKey::of_day(last_day_);
            return true;
        }
        if (const std::optional<DayNumber> next = next_day_of_month(field)) {
            last_date_text_ = field;
            last_day_ = *next;
            area = AreaKey::of_day(*next);
            return true;
        }
        const std::optional<DayNumber> day = parse_date_text(field);
        if (!day) return false;
        last_date_text_ = field;
        last_day_ = *day;
        area = AreaKey::of_day(*day);
        return true;
    }

    // Days of one month usually follow each other: a date of ten characters
    // that differs from the last one only in its last two, both digits, is
    // that month's day of those digits (a valid last date leaves no other
    // digit of value in its day field). Days up to the last one's or up to 28
    // exist in every month; any other date is parsed in full.
    std::optional<DayNumber> next_day_of_month(std::string_view field) const {
        const std::string_view last = last_date_text_;
        if (field.size() != 10 || last.size() != 10 || field.substr(0, 8) != last.substr(0, 8)) return std::nullopt;
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (!digit(field[8]) || !digit(field[9]) || !digit(last[8]) || !digit(last[9])) return std::nullopt;
        const int day = (field[8] - '0') * 10 + (field[9] - '0');
        const int last_day = (last[8] - '0') * 10 + (last[9] - '0');
        if (day < 1 || (day > last_day && day > 28)) return std::nullopt;
        return last_day_ + (day - last_day);
    }

    const char* add(std::string_view area_field, std::string_view done_field, std::string_view text,
                    std::int32_t group) {
        AreaKey area;
        if (!read_area(area_field, area)) return "the task's area is neither \"-\" nor a date";
        if (store_.last_id() == std::numeric_limits<std::int32_t>::max()) return "too many tasks";
        current_ = store_.add_checked_task(area, end_of_list, text, done_field == "1", group, true);
        current_on_day_ = !area.is_undated();
        series_ = nullptr;
        if (current_ == nullptr) return "the task's text is empty";
        return nullptr;
    }

    const char* read_line(const Fields& fields) {
        if (fields.count == 1 && fields[0].empty()) return "empty line";
        const std::size_t count = fields.count;
        const std::string_view kind = fields[0];
        if (kind == "task") {
            if (count != 4) return "a task line has fewer than four fields";
            return add(fields[1], fields[2], fields[3], 0);
        }
        if (kind == "copy") {
            if (count != 4) return "a copy line has fewer than four fields";
            const std::size_t tab = fields[3].find('\t');
            if (tab == std::string_view::npos) return "a copy line has no group";
            std::uint64_t group;
            if (!parse_unsigned(fields[3].substr(0, tab), max_group, group))
                return "a copy line's group is not a number";
            return add(fields[1], fields[2], fields[3].substr(tab + 1), static_cast<std::int32_t>(group));
        }
        if (kind != "cfg") return "unknown line kind";
        if (count == 4 && fields[1] == "day") {
            const std::optional<DayNumber> day = parse_date_text(fields[2]);
            if (!day) return "a day colour's date is not a date";
            std::uint64_t colour;
            if (!parse_unsigned(fields[3], 255, colour)) return "a day colour is not a number";
            store_.set_day_colour(*day, colour_of_number(colour));
            return nullptr;
        }
        if (count != 3) return nullptr;
        return read_setting(fields[1], fields[2]);
    }

    const char* read_setting(std::string_view key, std::string_view value) {
        Settings& s = settings_;
        if (key == "note") {
            if (current_) store_.load_prompt(current_, unescape(value, scratch_), groups_);
        } else if (key == "uid") {
            // A value of another form is left to a later writer: ignored, as an unknown key is.
            if (const std::optional<TaskUid> uid = parse_task_uid(value); uid && current_) current_->uid = *uid;
        } else if (key == "color") {
            std::uint64_t colour;
            if (!parse_unsigned(value, 255, colour)) return "a task colour is not a number";
            if (current_) store_.load_colour(current_, colour_of_number(colour), groups_);
        } else if (key == "repeat" || key == "until" || key == "skip" || key == "doneon" || key == "coloron") {
            read_series_line(key, value);
        } else if (key == "pos") {
            PointI position;
            if (!parse_pair(value, position.x, position.y)) return "pos is not two numbers";
            s.position = position;
        } else if (key == "size") {
            SizeI size;
            if (!parse_pair(value, size.width, size.height)) return "size is not two numbers";
            s.size = {std::clamp(size.width, 100, 20000), std::clamp(size.height, 100, 20000)};
        } else if (key == "opacity") {
            std::int32_t opacity;
            if (!parse_signed32(value, opacity)) return "opacity is not a number";
            s.opacity = std::clamp(opacity, 20, 100);
        } else if (key == "pin" || key == "locked") {
            s.pinned = value == "1";
        } else if (key == "lock") {
            s.locked = value == "1";
        } else if (key == "period") {
            std::int32_t period;
            if (!parse_signed32(value, period) || !is_period(period)) return "period is not 7, 14, 21 or 30";
            s.period_days = period;
        } else if (key == "lang") {
            s.language = is_language_code(value) ? std::optional<std::string>(value) : std::nullopt;
        } else if (key == "hotkey") {
            std::uint64_t index;
            if (!parse_unsigned(value, 3, index)) return "hotkey is not a number from 0 to 3";
            s.hotkey = static_cast<Hotkey>(index);
        } else if (key == "layout" || key == "theme") {
            std::uint64_t index;
            if (!parse_unsigned(value, 2, index)) {
                return key == "layout" ? "layout is not a number from 0 to 2" : "theme is not a number from 0 to 2";
            }
            if (key == "layout") {
                s.layout = static_cast<ListLayout>(index);
            } else {
                s.theme = static_cast<Theme>(index);
            }
        } else if (key == "listh") {
            std::int32_t height;
            if (!parse_signed32(value, height)) return "listh is not a number";
            s.list_height = std::clamp(height, 60, 10000);
        } else if (key == "back") {
            std::array<std::int32_t, 4> parts{};
            const bool four = parse_number_list(value, parts) == 4;
            const RectI rect{parts[0], parts[1], parts[2], parts[3]};
            s.restore_rect = four && is_valid_restore_rect(rect) ? std::optional<RectI>(rect) : std::nullopt;
        } else if (key == "view") {
            s.view = value == "1" ? ViewMode::ListOnly : value == "2" ? ViewMode::CalendarOnly : ViewMode::Both;
        } else if (key == "list") {
            std::int32_t width;
            if (!parse_signed32(value, width)) return "list is not a number";
            s.list_width = std::clamp(width, 100, 10000);
        } else if (key == "cols") {
            std::array<std::int32_t, 7> weights{};
            if (parse_number_list(value, weights) != 7) return "cols is not seven numbers";
            s.column_weights = weights;
        }
        return nullptr;
    }

    // A series' lines follow its task's line, the rule first. A value of
    // another form, or a line without a series before it, is left to a
    // later writer: ignored, as an unknown key is.
    void read_series_line(std::string_view key, std::string_view value) {
        if (key == "repeat") {
            const std::optional<RepeatRule> rule = parse_repeat_rule(value);
            series_ = nullptr;
            if (current_ == nullptr || !current_on_day_ || !rule || *rule == RepeatRule::None) return;
            auto series = std::make_shared<RepeatSeries>();
            series->rule = *rule;
            series_ = series.get();
            current_->repeat = std::move(series);
            return;
        }
        if (series_ == nullptr) return;
        if (key == "coloron") {
            const std::size_t space = value.find(' ');
            const std::optional<DayNumber> day = parse_date_text(value.substr(0, space));
            std::uint64_t colour;
            if (day && space != std::string_view::npos && parse_unsigned(value.substr(space + 1), 255, colour)) {
                insert_day_colour(series_->coloured, DayColour{*day, colour_of_number(colour)});
            }
            return;
        }
        const std::optional<DayNumber> day = parse_date_text(value);
        if (!day) return;
        if (key == "until") {
            series_->until = *day;
        } else if (key == "skip") {
            insert_day(series_->skipped, *day);
        } else {
            insert_day(series_->ticked, *day);
        }
    }

    std::string_view content_;
    FileCheck* check_;
    std::size_t position_ = 0;
    std::size_t line_number_ = 0;
    Settings settings_;
    TaskStore store_;
    // The task of the latest task or copy line; it stays in place until the
    // next one is added.
    Task* current_ = nullptr;
    bool current_on_day_ = false;
    // The series of the current task while its lines are read; the task's
    // record holds it.
    RepeatSeries* series_ = nullptr;
    TaskStore::LoadedGroups groups_;
    std::string scratch_;
    std::string_view last_date_text_;
    DayNumber last_day_ = 0;
};

Settings sanitise_settings(const Settings& settings) {
    Settings s = settings;
    s.size = {std::clamp(s.size.width, 100, 20000), std::clamp(s.size.height, 100, 20000)};
    s.opacity = std::clamp(s.opacity, 20, 100);
    if (!is_period(s.period_days)) s.period_days = Settings{}.period_days;
    if (s.language && !is_language_code(*s.language)) s.language.reset();
    if (stored_number(s.hotkey) > 3) s.hotkey = Settings{}.hotkey;
    s.list_height = std::clamp(s.list_height, 60, 10000);
    if (stored_number(s.layout) > 2) s.layout = Settings{}.layout;
    if (stored_number(s.theme) > 2) s.theme = Settings{}.theme;
    if (s.restore_rect && !is_valid_restore_rect(*s.restore_rect)) s.restore_rect.reset();
    if (stored_number(s.view) > 2) s.view = Settings{}.view;
    s.list_width = std::clamp(s.list_width, 100, 10000);
    return s;
}

std::uint64_t fnv1a_64(std::string_view bytes) { return fnv1a_64(bytes, fnv_basis); }

std::uint64_t fnv1a_64(std::string_view bytes, std::uint64_t hash) {
    return fnv1a_64_from(hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool is_data_file_header(std::string_view line) { return line == "TAVOLIN 1" || line == "VELLUMSTACK 1"; }

std::string write_data_text(const Settings& settings, const TaskStore& store) {
    return write_hashed_data_text(settings, store).text;
}

DataText write_hashed_data_text(const Settings& settings, const TaskStore& store) {
    const Settings s = sanitise_settings(settings);
    TextBuilder out(estimated_size(store));
    out << "TAVOLIN 1\n";
    if (s.position) {
        (out << "cfg\tpos\t").number(s.position->x) << ' ';
        out.number(s.position->y) << '\n';
    }
    (out << "cfg\tsize\t").number(s.size.width) << ' ';
    out.number(s.size.height) << '\n';
    write_setting(out, "opacity", s.opacity);
    write_setting(out, "pin", s.pinned ? 1 : 0);
    write_setting(out, "lock", s.locked ? 1 : 0);
    write_setting(out, "period", s.period_days);
    if (s.language) out << "cfg\tlang\t" << *s.language << '\n';
    if (s.hotkey != Hotkey::WinAltN) write_setting(out, "hotkey", stored_number(s.hotkey));
    if (s.list_height != 190) write_setting(out, "listh", s.list_height);
    if (s.layout != ListLayout::Auto) write_setting(out, "layout", stored_number(s.layout));
    if (s.theme != Theme::Dark) write_setting(out, "theme", stored_number(s.theme));
    if (s.restore_rect) {
        const RectI& rect = *s.restore_rect;
        write_setting_list(out, "back", std::array<std::int32_t, 4>{rect.left, rect.top, rect.right, rect.bottom});
    }
    write_setting(out, "view", stored_number(s.view));
    write_setting(out, "list", s.list_width);
    write_setting_list(out, "cols", s.column_weights);

    for (const auto& [area, list] : store.areas()) {
        const std::string area_text = area.is_undated() ? std::string("-") : format_date_text(area.day());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The texts live apart from the list, each in its own block: the
            // ones a few tasks ahead are fetched while this one is written,
            // or every task would wait for its text to come from memory.
            if (i + prefetch_distance < list.size()) prefetch_texts(list[i + prefetch_distance]);
            const Task& task = list[i];
            if (task.group == 0) {
                out << "task\t" << area_text << '\t' << (task.done ? '1' : '0') << '\t';
            } else {
                (out << "copy\t" << area_text << '\t' << (task.done ? '1' : '0') << '\t').number(task.group) << '\t';
            }
            out << task.text << '\n';
            if (task.colour != TaskColour::None) write_setting(out, "color", stored_number(task.colour));
            if (!task.prompt.empty()) {
                out << "cfg\tnote\t";
                out.escaped(task.prompt);
                out << '\n';
            }
            if (task.repeat && !area.is_undated()) write_series(out, *task.repeat);
            write_uid(out, task.uid);
            out.hash_written();
        }
    }
    for (const auto& [day, colour] : store.day_colours()) {
        (out << "cfg\tday\t" << format_date_text(day) << '\t').number(stored_number(colour)) << '\n';
    }

    out.hash_written();
    const std::uint64_t hash = out.hash();
    char line[21] = {'e', 'n', 'd', '\t'};
    for (int i = 15; i >= 0; --i) line[4 + 15 - i] = lower_hex_digits[(hash >> (4 * i)) & 0xF];
    line[20] = '\n';
    std::string& text = out.finish();
    text.append(line, sizeof line);
    // The hash of the whole file goes on from the check line's over the
    // check line itself: no second pass over the text.
    return DataText{std::move(text), fnv1a_64(std::string_view(line, sizeof line), hash)};
}

std::variant<LoadedData, DataDamage> read_data_text(std::string_view bytes) { return read_data_text(bytes, true); }

std::variant<LoadedData, DataDamage> read_data_text(std::string_view bytes, bool verify_check_line) {
    const auto not_utf8 = [&](std::size_t bad) {
        return DataDamage{"the file is not valid UTF-8", line_of_offset(bytes, bad)};
    };
    const std::size_t start = verify_check_line ? bytes.rfind("end\t") : std::string_view::npos;
    if (start == std::string_view::npos) {
        const std::size_t bad = find_invalid_utf8(bytes);
        if (bad != std::string_view::npos) return not_utf8(bad);
        if (verify_check_line) return DataDamage{"the file has no check line", 0};
        return DataFileReader(content_without_check(bytes), nullptr).run();
    }
    // The lines are read while they are hashed; what they give counts only
    // once the whole file is known to be UTF-8 and to match its check line,
    // whose faults come first.
    FileCheck check(bytes, start);
    auto result = DataFileReader(bytes.substr(0, start), &check).run();
    const std::size_t bad = check.finish();
    if (bad != std::string_view::npos) return not_utf8(bad);
    if (bytes.back() != '\n') return DataDamage{"the file does not end with LF", 0};
    const std::size_t value_start = start + 4;
    const std::string_view value = bytes.substr(value_start, bytes.size() - 1 - value_start);
    if (value.empty()) return DataDamage{"the check line holds no hash", 0};
    std::uint64_t expected;
    if (!parse_check_value(value, expected)) return DataDamage{"the check line's hash is not a hexadecimal number", 0};
    if (check.hash() != expected) return DataDamage{"the check line does not match the file", 0};
    return result;
}

DataFileOutcome read_data_file(FileSystem& files, const std::string& path) {
    auto bytes = files.read_whole_file(path);
    if (auto* error = std::get_if<IoError>(&bytes)) {
        if (error->missing) return DataMissing{std::move(*error)};
        return DataUnreadable{std::move(*error)};
    }
    auto result = read_data_text(std::get<std::string>(bytes));
    if (auto* damage = std::get_if<DataDamage>(&result)) return std::move(*damage);
    return std::move(std::get<LoadedData>(result));
}
