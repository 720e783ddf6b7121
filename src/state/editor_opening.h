#pragma once
// The editor that a press, a gesture, a key or a menu asks for: a new task in
// an area, or the text or prompt of an existing task.
#include <cstdint>

#include "model/task_store.h"

struct EditorOpening {
    enum class Mode { NewTask, EditText, EditPrompt };
    Mode mode = Mode::EditText;
    std::int32_t task_id = 0;  // EditText, EditPrompt
    AreaKey area;              // NewTask
    bool operator==(const EditorOpening&) const = default;
};
