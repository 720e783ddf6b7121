#pragma once
// What the one task editor is opened for, as a typed value: a new task in an
// area (the list, or a day with its date), a task's text or its prompt (with
// the task's id), or quick add. The panel's presses, keys and menus ask for
// one; the editor keeps the one it was opened with until it closes.
#include <cstdint>
#include <optional>
#include <variant>

#include "model/task_store.h"

// A new task at the end of an area, over its "+ add" row.
struct NewTaskRequest {
    AreaKey area;
    bool operator==(const NewTaskRequest&) const = default;
};

// A task's text, in place over its row.
struct TextEditRequest {
    std::int32_t task_id = 0;
    bool operator==(const TextEditRequest&) const = default;
};

// A task's prompt, in the popup centred on the panel.
struct PromptEditRequest {
    std::int32_t task_id = 0;
    bool operator==(const PromptEditRequest&) const = default;
};

// The stand-alone quick-add editor: its task goes to the list, or to today
// when Ctrl + Enter sends it there.
struct QuickAddRequest {
    bool operator==(const QuickAddRequest&) const = default;
};

using EditorRequest = std::variant<NewTaskRequest, TextEditRequest, PromptEditRequest, QuickAddRequest>;

// How an editor looks and which keys it takes, one per kind of request;
// Closed while none is open. The numbers are those the test hooks carry.
enum class EditorMode : std::int32_t {
    Closed = -1,
    NewTask = 0,
    EditText = 1,
    EditPrompt = 2,
    QuickAdd = 3,
};

inline EditorMode editor_mode(const EditorRequest& request) {
    struct Mode {
        EditorMode operator()(const NewTaskRequest&) const { return EditorMode::NewTask; }
        EditorMode operator()(const TextEditRequest&) const { return EditorMode::EditText; }
        EditorMode operator()(const PromptEditRequest&) const { return EditorMode::EditPrompt; }
        EditorMode operator()(const QuickAddRequest&) const { return EditorMode::QuickAdd; }
    };
    return std::visit(Mode{}, request);
}

inline EditorMode editor_mode(const std::optional<EditorRequest>& request) {
    return request ? editor_mode(*request) : EditorMode::Closed;
}

// The task whose text or prompt the request edits; nothing for a new task.
inline std::optional<std::int32_t> edited_task(const EditorRequest& request) {
    if (const auto* text = std::get_if<TextEditRequest>(&request)) return text->task_id;
    if (const auto* prompt = std::get_if<PromptEditRequest>(&request)) return prompt->task_id;
    return std::nullopt;
}
