#pragma once
// Messages that only a build with test hooks (the TAVOLIN_TEST_HOOKS option,
// which the test command's Windows build turns on) answers. They let the
// end-to-end tests ask the running program for what a user cannot reach yet
// by pointer or keyboard. Shared by the control window and the tests; no
// Windows header.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "state/app_state.h"
#include "state/editor_request.h"

// Posted to the control window: opens the editor for any request, including
// those no press on the panel makes (an open editor is closed with saving first).
inline constexpr std::uint32_t test_open_editor_message = 0x80E0;

// wParam carries the mode in its low 32 bits and, in its high 32 bits, the
// task id (a text or a prompt) or which area (0 the list, 1 a day); lParam
// carries the day.
inline std::uint64_t test_open_editor_wparam(const EditorRequest& request) {
    std::uint32_t high = 0;
    if (const std::optional<std::int32_t> task = edited_task(request)) high = static_cast<std::uint32_t>(*task);
    if (const auto* added = std::get_if<NewTaskRequest>(&request)) high = added->area.is_undated() ? 0 : 1;
    return static_cast<std::uint32_t>(editor_mode(request)) | (std::uint64_t{high} << 32);
}
inline std::int64_t test_open_editor_lparam(const EditorRequest& request) {
    const auto* added = std::get_if<NewTaskRequest>(&request);
    return added != nullptr && !added->area.is_undated() ? added->area.day() : 0;
}
// Nothing for a mode that opens no editor.
inline std::optional<EditorRequest> test_open_editor_request(std::uint64_t wparam, std::int64_t lparam) {
    const auto high = static_cast<std::int32_t>(static_cast<std::uint32_t>(wparam >> 32));
    switch (static_cast<EditorMode>(static_cast<std::int32_t>(static_cast<std::uint32_t>(wparam)))) {
        case EditorMode::NewTask:
            return NewTaskRequest{high == 0 ? AreaKey::undated() : AreaKey::of_day(static_cast<DayNumber>(lparam))};
        case EditorMode::EditText:
            return TextEditRequest{high};
        case EditorMode::EditPrompt:
            return PromptEditRequest{high};
        case EditorMode::QuickAdd:
            return QuickAddRequest{};
        case EditorMode::Closed:
            break;
    }
    return std::nullopt;
}

// Sent to the control window: stores wParam (a day number) as today without
// looking at the clock, and repaints the panel; the state a clock change
// leaves until the next day check. Answers 1 when it was stored.
inline constexpr std::uint32_t test_set_today_message = 0x80E1;

// Sent to the control window: answers the day number kept as today, plus one
// (0 when the state is unavailable).
inline constexpr std::uint32_t test_read_today_message = 0x80E2;

// Sent to the control window: answers the UTF-16 unit at index wParam of the
// tooltip last handed to the shell with the notification icon (0 past its end).
inline constexpr std::uint32_t test_read_tray_tip_message = 0x80E3;

// Sent to the control window: answers the number of tasks the program holds,
// in every area, plus one (0 when the state is unavailable).
inline constexpr std::uint32_t test_read_task_count_message = 0x80E4;
inline std::size_t task_count(const TaskStore& store) {
    std::size_t count = 0;
    for (const auto& [area, tasks] : store.areas()) count += tasks.size();
    return count;
}

// Sent to the control window: the next wParam adds of the notification icon
// are answered as a busy or still starting shell refuses them, without asking
// the shell. Answers 1.
inline constexpr std::uint32_t test_refuse_tray_adds_message = 0x80E8;

// Sent to the control window: answers the number of adds of the notification
// icon refused so, plus one.
inline constexpr std::uint32_t test_read_refused_tray_adds_message = 0x80E9;
