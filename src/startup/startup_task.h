#pragma once
// The package's start-up task as the program sees it: which states count as
// on, and how the user-interface thread asks a worker thread for an answer
// and waits for it at most a fixed time. The worker's body (the calls into
// the system) is passed in, so the waiting and the use of each answer can be
// tried with bodies that answer at once, late, never, or fail.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

// The id of the start-up task that the package's manifest declares.
inline constexpr std::u16string_view startup_task_id = u"TavolinStartup";

// The task's states as the system numbers them.
enum class StartupTaskState : std::int32_t {
    Disabled = 0,
    DisabledByUser = 1,
    Enabled = 2,
    DisabledByPolicy = 3,
    EnabledByPolicy = 4,
};

// Only an enabled task starts the program; any other value (a later state
// this program does not know included) counts as off.
bool startup_task_state_is_on(std::int32_t state);

// The longest the user-interface thread waits, counted from the start of the worker.
inline constexpr std::chrono::milliseconds startup_task_wait{2000};

// A worker's answer: a state for the query, yes or no for the change; nothing
// when a call failed or gave an empty result.
using TaskStateAnswer = std::optional<std::int32_t>;
using TaskChangeAnswer = std::optional<bool>;

// Runs work on a thread of its own and waits for its answer until wait has
// passed since the thread was started. Nothing when no answer came in time or
// the thread could not be started. The thread runs on after the wait gives
// up; its late answer lands in a slot nobody reads and is dropped with it.
template <class Answer>
std::optional<Answer> answer_from_worker(std::function<Answer()> work, std::chrono::milliseconds wait) noexcept {
    struct Slot {
        std::mutex mutex;
        std::condition_variable arrived;
        std::optional<Answer> answer;
    };
    try {
        auto slot = std::make_shared<Slot>();
        const auto deadline = std::chrono::steady_clock::now() + wait;
        std::thread([slot, work = std::move(work)]() mutable {
            Answer answer = work();
            const std::lock_guard lock(slot->mutex);
            slot->answer = std::move(answer);
            slot->arrived.notify_all();
        }).detach();
        std::unique_lock lock(slot->mutex);
        slot->arrived.wait_until(lock, deadline, [&] { return slot->answer.has_value(); });
        return slot->answer;
    } catch (...) {
        // The thread (or its slot) could not be made: as if no answer came.
        return std::nullopt;
    }
}

// The query's result: on only for an enabled state that came in time.
bool task_query_is_on(const std::optional<TaskStateAnswer>& answer);
// The change's result: confirmed only by a yes that came in time.
bool task_change_is_confirmed(const std::optional<TaskChangeAnswer>& answer);

// The worker's answer to an enable request, from the state the request ended in.
TaskChangeAnswer enable_answer(const TaskStateAnswer& state_after_request);

// The whole question as the settings menu asks it, with the worker's body given.
bool query_startup_task(std::function<TaskStateAnswer()> work,
                        std::chrono::milliseconds wait = startup_task_wait) noexcept;
bool change_startup_task(std::function<TaskChangeAnswer()> work,
                         std::chrono::milliseconds wait = startup_task_wait) noexcept;
