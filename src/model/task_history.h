#pragma once
// Undo and redo of the changes a user makes to the tasks and the day
// colours, kept in memory while the program runs. A step holds only what its
// change touched: each task record before and after, where it was inserted or
// removed, the day colours and the store's id and group counters, so its
// size does not depend on the size of the store. Settings are not part of it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "model/task_store.h"

class TaskHistory {
public:
    static constexpr std::size_t max_steps = 100;

    // Runs change(store) and keeps what it did as one step; true when it
    // changed the store. A change that changes nothing leaves the history as
    // it was; any other drops the steps that could be redone, and the oldest
    // step once there are more than max_steps. Inside another record the
    // change joins the outer step. A join other than 0 equal to the last
    // step's (with nothing undone since) adds the change to that step: the
    // saves of one prompt while it is typed.
    template <class Change>
    bool record(TaskStore& store, Change&& change, std::uint64_t join = 0) {
        if (store.journal() != nullptr) {
            const std::size_t before = store.journal()->size();
            std::forward<Change>(change)(store);
            return store.journal()->size() != before;
        }
        Recording recording(*this, store, join);
        std::forward<Change>(change)(store);
        return recording.finish();
    }

    // Takes the last step back, or does the last undone step again; false
    // when there is none.
    bool undo(TaskStore& store);
    bool redo(TaskStore& store);

    bool can_undo() const { return done_ > 0; }
    bool can_redo() const { return done_ < steps_.size(); }
    std::size_t undo_count() const { return done_; }
    std::size_t redo_count() const { return steps_.size() - done_; }

    // Forgets every step: the store was replaced as a whole (loaded again).
    void clear();

private:
    struct Step {
        StoreJournal edits;
        std::int32_t last_id_before = 0, last_id_after = 0;
        std::int32_t highest_group_before = 0, highest_group_after = 0;
        std::uint64_t join = 0;
    };

    // Sets the journal for one change and takes it off again on every path.
    class Recording {
    public:
        Recording(TaskHistory& history, TaskStore& store, std::uint64_t join);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        bool finish();

    private:
        TaskHistory& history_;
        TaskStore& store_;
        Step step_;
    };

    void push(Step step);

    std::deque<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
};
