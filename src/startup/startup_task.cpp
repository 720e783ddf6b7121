#include "startup/startup_task.h"

bool startup_task_state_is_on(std::int32_t state) {
    return state == static_cast<std::int32_t>(StartupTaskState::Enabled) ||
           state == static_cast<std::int32_t>(StartupTaskState::EnabledByPolicy);
}

bool task_query_is_on(const std::optional<TaskStateAnswer>& answer) {
    return answer && *answer && startup_task_state_is_on(**answer);
}

bool task_change_is_confirmed(const std::optional<TaskChangeAnswer>& answer) { return answer && *answer && **answer; }

TaskChangeAnswer enable_answer(const TaskStateAnswer& state_after_request) {
    if (!state_after_request) return std::nullopt;
    return startup_task_state_is_on(*state_after_request);
}

bool query_startup_task(std::function<TaskStateAnswer()> work, std::chrono::milliseconds wait) noexcept {
    return task_query_is_on(answer_from_worker(std::move(work), wait));
}

bool change_startup_task(std::function<TaskChangeAnswer()> work, std::chrono::milliseconds wait) noexcept {
    return task_change_is_confirmed(answer_from_worker(std::move(work), wait));
}
