#include "startup/startup_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// A one-way gate between a test and a worker body: shared, so that a worker
// that outlives the wait still finds it.
class Gate {
public:
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// A worker that answers only once the test lets it (after the wait has
// given up, for a late answer), and says when it has answered.
template <class Answer>
struct HeldWorker {
    std::shared_ptr<Gate> release = std::make_shared<Gate>();
    std::shared_ptr<Gate> answered = std::make_shared<Gate>();

    std::function<Answer()> body(Answer answer) const {
        return [release = release, answered = answered, answer] {
            release->wait();
            answered->open();
            return answer;
        };
    }
};

// Short enough for a test that waits it out; long enough for a worker that
// answers at once.
constexpr auto short_wait = 50ms;

TEST(StartupTask, EnabledStatesCountAsOn) {
    const struct {
        std::int32_t state;
        bool on;
    } cases[] = {
        {static_cast<std::int32_t>(StartupTaskState::Disabled), false},
        {static_cast<std::int32_t>(StartupTaskState::DisabledByUser), false},
        {static_cast<std::int32_t>(StartupTaskState::Enabled), true},
        {static_cast<std::int32_t>(StartupTaskState::DisabledByPolicy), false},
        {static_cast<std::int32_t>(StartupTaskState::EnabledByPolicy), true},
        {5, false},
        {-1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(startup_task_state_is_on(c.state), c.on);
        // The same state read by a worker that answers at once.
        EXPECT_EQ(query_startup_task([state = c.state]() -> TaskStateAnswer { return state; }), c.on);
        // The state an enable request ended in confirms it only when enabled.
        EXPECT_EQ(enable_answer(c.state), TaskChangeAnswer(c.on));
    }
}

TEST(StartupTask, FailedQueryCountsAsOff) {
    EXPECT_FALSE(query_startup_task([]() -> TaskStateAnswer { return std::nullopt; }));
    EXPECT_EQ(enable_answer(std::nullopt), std::nullopt) << "a failed enable request is an error, not a no";
}

TEST(StartupTask, AnswerWhileTheUserInterfaceWaits) {
    // The worker takes a moment, well inside the wait.
    EXPECT_TRUE(query_startup_task([]() -> TaskStateAnswer {
        std::this_thread::sleep_for(20ms);
        return static_cast<std::int32_t>(StartupTaskState::EnabledByPolicy);
    }));
    EXPECT_TRUE(change_startup_task([]() -> TaskChangeAnswer {
        std::this_thread::sleep_for(20ms);
        return true;
    }));
}

TEST(StartupTask, QueryWithoutAnswerCountsAsOff) {
    const HeldWorker<TaskStateAnswer> worker;
    EXPECT_FALSE(query_startup_task(worker.body(static_cast<std::int32_t>(StartupTaskState::Enabled)), short_wait));
    // The worker answers on after the wait; its answer goes nowhere.
    worker.release->open();
    worker.answered->wait();
}

TEST(StartupTask, LateAnswerIsDropped) {
    const HeldWorker<TaskStateAnswer> worker;
    const auto answer =
        answer_from_worker(worker.body(static_cast<std::int32_t>(StartupTaskState::Enabled)), short_wait);
    EXPECT_FALSE(answer.has_value());
    worker.release->open();
    worker.answered->wait();
    // A later question gets its own answer, untouched by the late one.
    EXPECT_FALSE(query_startup_task(
        []() -> TaskStateAnswer { return static_cast<std::int32_t>(StartupTaskState::DisabledByUser); }));
}

TEST(StartupTask, ChangeIsConfirmedOnlyByAYesInTime) {
    const struct {
        TaskChangeAnswer answer;
        bool confirmed;
        const char* why;
    } cases[] = {
        {true, true, "yes"},
        {false, false, "no (disabled by the user or by policy)"},
        {std::nullopt, false, "an error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(change_startup_task([answer = c.answer] { return answer; }), c.confirmed);
    }
}

TEST(StartupTask, ChangeAnsweredLateIsNotConfirmed) {
    const HeldWorker<TaskChangeAnswer> worker;
    EXPECT_FALSE(change_startup_task(worker.body(true), short_wait));
    worker.release->open();
    worker.answered->wait();
}

TEST(StartupTask, WaitEndsAtTheDeadlineWithoutAnAnswer) {
    // A worker that never answers while the test runs: the wait comes back
    // by itself, and no sooner than the time it was given.
    const HeldWorker<TaskChangeAnswer> worker;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(answer_from_worker(worker.body(true), short_wait).has_value());
    EXPECT_GE(std::chrono::steady_clock::now() - start, short_wait);
    worker.release->open();
    worker.answered->wait();
}

TEST(StartupTask, UseOfEachAnswer) {
    using Query = std::optional<TaskStateAnswer>;
    EXPECT_FALSE(task_query_is_on(Query()));
    EXPECT_FALSE(task_query_is_on(Query(TaskStateAnswer())));
    EXPECT_TRUE(task_query_is_on(Query(TaskStateAnswer(2))));
    EXPECT_FALSE(task_query_is_on(Query(TaskStateAnswer(1))));
    using Change = std::optional<TaskChangeAnswer>;
    EXPECT_FALSE(task_change_is_confirmed(Change()));
    EXPECT_FALSE(task_change_is_confirmed(Change(TaskChangeAnswer())));
    EXPECT_FALSE(task_change_is_confirmed(Change(TaskChangeAnswer(false))));
    EXPECT_TRUE(task_change_is_confirmed(Change(TaskChangeAnswer(true))));
}

}  // namespace
