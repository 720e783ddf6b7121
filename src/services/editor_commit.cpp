#include "services/editor_commit.h"

#include "state/task_changes.h"
#include "text/utf8_text.h"

namespace {

// The text without white space at either end; the text is valid UTF-8.
std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t length = white_space_at(text, begin);
        if (length == 0) break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t length = white_space_before(text, end);
        if (length == 0) break;
        end -= length;
    }
    return text.substr(begin, end - begin);
}

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Unicode scalar values in valid UTF-8.
std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        if (!is_continuation(byte)) ++count;
    }
    return count;
}

bool commit_new_task(TaskStore& store, std::map<AreaKey, std::uint64_t>& first_rows, AreaKey area,
                     std::string_view text) {
    const std::string prompt = normalise_prompt(text);
    const std::optional<std::string> line = first_line(prompt);
    if (!line) return false;
    const bool keep_whole = prompt.find('\n') != std::string::npos || character_count(prompt) > longest_one_line_task;
    if (keep_whole) {
        const std::optional<std::int32_t> id = store.add_task(area, end_of_list, shortened_title(*line), false, 0);
        if (!id) return false;
        store.set_task_prompt(*id, prompt);
    } else if (!store.add_task(area, end_of_list, prompt, false, 0)) {
        return false;
    }
    // A scrolled area shows its last task, the new one.
    const auto scrolled = first_rows.find(area);
    if (scrolled != first_rows.end()) scrolled->second = store.tasks_of_area(area).size() - 1;
    return true;
}

bool commit_text(TaskStore& store, std::int32_t id, std::string_view text) {
    const std::string normalised = normalise_task_text(text);
    const Task* task = store.find_task(id);
    // Emptying the text leaves the task as it was; it never deletes it.
    if (normalised.empty() || task == nullptr || task->text == normalised) return false;
    store.set_task_text(id, normalised);
    return true;
}

}  // namespace

bool has_text(std::string_view text) { return !trimmed(repair_utf8(text)).empty(); }

std::optional<std::string> first_line(std::string_view prompt) {
    std::size_t start = 0;
    while (start <= prompt.size()) {
        std::size_t end = prompt.find('\n', start);
        if (end == std::string_view::npos) end = prompt.size();
        const std::string_view line = trimmed(prompt.substr(start, end - start));
        if (!line.empty()) return std::string(line);
        start = end + 1;
    }
    return std::nullopt;
}

std::string shortened_title(std::string_view line) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (is_continuation(line[i])) continue;
        if (count == new_task_title_length) return std::string(line.substr(0, i)) + "\xE2\x80\xA6";
        ++count;
    }
    return std::string(line);
}

EditorRequest sent_to_day(const EditorRequest& opened, DayNumber day) {
    if (std::holds_alternative<QuickAddRequest>(opened)) return NewTaskRequest{AreaKey::of_day(day)};
    return opened;
}

bool commit_editor_text(TaskStore& store, std::map<AreaKey, std::uint64_t>& first_rows, const EditorRequest& request,
                        std::string_view text) {
    struct Commit {
        TaskStore& store;
        std::map<AreaKey, std::uint64_t>& first_rows;
        std::string_view text;
        bool operator()(const NewTaskRequest& r) const { return commit_new_task(store, first_rows, r.area, text); }
        bool operator()(const QuickAddRequest&) const {
            return commit_new_task(store, first_rows, AreaKey::undated(), text);
        }
        bool operator()(const TextEditRequest& r) const { return commit_text(store, r.task_id, text); }
        bool operator()(const PromptEditRequest& r) const { return store.set_task_prompt(r.task_id, text); }
    };
    return std::visit(Commit{store, first_rows, text}, request);
}

PanelEffects commit_editor_step(AppState& app, const EditorRequest& request, std::string_view text) {
    // One step per editor: each task of a chain of new-task editors is its own.
    // The prompt's last text joins the saves made while it was typed.
    bool committed = false;
    record_change(
        app, [&](TaskStore& store) { committed = commit_editor_text(store, app.panel.first_rows, request, text); },
        std::holds_alternative<PromptEditRequest>(request) ? app.editor_openings : 0);
    return committed ? save_and_repaint() : PanelEffects{};
}

PanelEffects save_prompt_step(AppState& app, std::int32_t task_id, std::string_view text) {
    bool changed = false;
    record_change(
        app, [&](TaskStore& store) { changed = store.set_task_prompt(task_id, text); }, app.editor_openings);
    return changed ? save_and_repaint() : PanelEffects{};
}

std::string prompt_as_edit_text(std::string_view prompt) {
    std::string text;
    text.reserve(prompt.size());
    for (char c : prompt) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}
