#include "state/save_queue.h"

#include <utility>

std::uint64_t SaveQueue::post(SaveRequest&& request) {
    std::uint64_t number = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return 0;
        // A request composed while the one it replaces was waiting knows no
        // more than that one did.
        if (waiting_ && !request.known) request.known = std::move(waiting_->known);
        waiting_ = std::move(request);
        number = ++posted_;
    }
    changed_.notify_all();
    return number;
}

std::vector<SaveOutcome> SaveQueue::take_outcomes() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(outcomes_, {});
}

bool SaveQueue::wait_until_written(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return written_ == posted_; });
}

void SaveQueue::close() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

std::optional<SaveRequest> SaveQueue::take_locked() {
    if (!waiting_) return std::nullopt;
    SaveRequest request = std::move(*waiting_);
    waiting_.reset();
    // A request posted while an earlier one was on its way knows what that
    // one left.
    if (request.followed && !request.known) request.known = known_after_last_;
    started_ = posted_;
    return request;
}

std::optional<SaveRequest> SaveQueue::next() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.has_value() || closed_; });
    return take_locked();
}

std::optional<SaveRequest> SaveQueue::next_if_any() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return take_locked();
}

void SaveQueue::written(SaveOutcome outcome) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        outcome.number = started_;
        written_ = started_;
        known_after_last_ = outcome.known;
        outcomes_.push_back(std::move(outcome));
    }
    changed_.notify_all();
}

bool write_next_save(SaveQueue& queue, FileSystem& files, const SavePause& pause) {
    std::optional<SaveRequest> request = queue.next_if_any();
    if (!request) return false;
    queue.written(carry_out_save(files, *request, pause));
    return true;
}

SaveWriter::SaveWriter(FileSystem& files, std::function<void()> on_written) : queue_(std::make_shared<SaveQueue>()) {
    // The thread shares the queue, so that one left running at the end still has it.
    thread_ = std::thread([queue = queue_, &files, on_written = std::move(on_written)] {
        while (std::optional<SaveRequest> request = queue->next()) {
            queue->written(carry_out_save(files, *request));
            if (on_written) on_written();
        }
    });
}

SaveWriter::~SaveWriter() {
    queue_->close();
    if (queue_->wait_until_written(last_save_wait)) {
        thread_.join();
    } else {
        thread_.detach();
    }
}
