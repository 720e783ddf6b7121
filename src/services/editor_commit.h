#pragma once
// What closing an editor does to the tasks: the text read from the editor
// becomes a new task, a task's new text or its new prompt. Pure: the window
// side reads the text and hands it over.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/task_store.h"
#include "state/app_state.h"
#include "state/editor_request.h"
#include "state/panel_effects.h"

// The longest task text a long or multi-line new task gets as its title
// (characters, before the ellipsis), and the length from which a one-line
// text is kept whole as the prompt.
inline constexpr std::size_t new_task_title_length = 120;
inline constexpr std::size_t longest_one_line_task = 500;

// True when the text holds more than white space.
bool has_text(std::string_view text);

// The first line of a normalised prompt that is not blank, trimmed; nothing
// when every line is blank.
std::optional<std::string> first_line(std::string_view prompt);

// A line cut to its first 120 characters, with "…" when it was longer.
std::string shortened_title(std::string_view line);

// What an editor closed by Ctrl + Enter commits: quick add's task goes to the
// day (today) instead of the list; any other request stays as it was.
EditorRequest sent_to_day(const EditorRequest& opened, DayNumber day);

// Commits the text by the request: a new task at the end of its area (quick
// add's is the list; a long or multi-line text keeps the whole as its prompt,
// and a scrolled area scrolls to the new task), the task's new text, or its
// new prompt. True when the store or the scrolling changed, so a save is due.
bool commit_editor_text(TaskStore& store, std::map<AreaKey, std::uint64_t>& first_rows, const EditorRequest& request,
                        std::string_view text);

// commit_editor_text on the program's state as one step of the history;
// asks for the full save and the repaint when something changed.
PanelEffects commit_editor_step(AppState& app, const EditorRequest& request, std::string_view text);

// The prompt editor's save after a pause: the task's prompt, saved and
// repainted only when it changed.
PanelEffects save_prompt_step(AppState& app, std::int32_t task_id, std::string_view text);

// A stored prompt as the editor shows it: every LF written as CR LF.
std::string prompt_as_edit_text(std::string_view prompt);
