/*
 * Turns the edits that a store writes to its journal into steps, and plays them back on the store.
 * A Recording lends its own edit list to the store while the change runs, then finish passes the
 * step to push. Undo and redo move done_ along the deque, so each step meets the store as its
 * neighbour left it.
 */
#include "model/task_history.h"

#include <iterator>

TaskHistory::Recording::Recording(TaskHistory& history, TaskStore& store, std::uint64_t join)
    : history_(history), store_(store) {
    step_.join = join;
    step_.last_id_before = store.last_id();
    step_.highest_group_before = store.highest_group();
    // The store writes straight into step_ through this pointer, so the recording must stay where
    // it is while the change runs.
    store_.set_journal(&step_.edits);
}

// Also reached when the change throws, before step_ and its list are destroyed, so the store keeps
// no pointer to them.
TaskHistory::Recording::~Recording() { store_.set_journal(nullptr); }

bool TaskHistory::Recording::finish() {
    store_.set_journal(nullptr);
    step_.last_id_after = store_.last_id();
    step_.highest_group_after = store_.highest_group();
    // A change that only moved a counter still makes a step.
    const bool changed = !step_.edits.empty() || step_.last_id_after != step_.last_id_before ||
                         step_.highest_group_after != step_.highest_group_before;
    if (changed) history_.push(std::move(step_));
    return changed;
}

void TaskHistory::push(Step step) {
    if (step.join != 0 && done_ == steps_.size() && !steps_.empty() && steps_.back().join == step.join) {
        Step& last = steps_.back();
        last.edits.insert(last.edits.end(), std::make_move_iterator(step.edits.begin()),
                          std::make_move_iterator(step.edits.end()));
        // Only the after values move on; the before values stay those of the first change, so one
        // undo takes back the whole run.
        last.last_id_after = step.last_id_after;
        last.highest_group_after = step.highest_group_after;
        return;
    }
    // With five steps and done_ at 3, steps 3 and 4 go, the new one takes index 3 and done_
    // becomes 4.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > max_steps) steps_.pop_front();
    done_ = steps_.size();
}

bool TaskHistory::undo(TaskStore& store) {
    if (!can_undo()) return false;
    const Step& step = steps_[--done_];
    // Backwards, so that every index means what it meant when it was written.
    for (auto it = step.edits.rbegin(); it != step.edits.rend(); ++it) {
        switch (it->kind) {
            case StoreEdit::Kind::Inserted:
                store.remove_task(it->task.id);
                break;
            case StoreEdit::Kind::Removed:
                store.restore_inserted(it->area, it->index, it->task);
                break;
            case StoreEdit::Kind::Changed:
                store.restore_record(it->before);
                break;
            case StoreEdit::Kind::DayColourChanged:
                store.set_day_colour(it->day, it->day_before);
                break;
        }
    }
    // Set last, so the step's own counters stand whatever the edits above did to them.
    store.restore_counters(step.last_id_before, step.highest_group_before);
    return true;
}

bool TaskHistory::redo(TaskStore& store) {
    if (!can_redo()) return false;
    const Step& step = steps_[done_++];
    for (const StoreEdit& edit : step.edits) {
        switch (edit.kind) {
            case StoreEdit::Kind::Inserted:
                store.restore_inserted(edit.area, edit.index, edit.task);
                break;
            case StoreEdit::Kind::Removed:
                store.remove_task(edit.task.id);
                break;
            case StoreEdit::Kind::Changed:
                store.restore_record(edit.task);
                break;
            case StoreEdit::Kind::DayColourChanged:
                store.set_day_colour(edit.day, edit.day_after);
                break;
        }
    }
    store.restore_counters(step.last_id_after, step.highest_group_after);
    return true;
}

void TaskHistory::clear() {
    steps_.clear();
    done_ = 0;
}
