#pragma once
// The line of saves between the user-interface thread, which composes each
// text where the state is, and the writer, which carries them out on a
// thread of its own and touches no state. Saves reach the disk in the order
// they were posted; a newer one replaces one that waits and has not started,
// so a burst of changes costs one write after the one under way. The writer
// keeps what each save leaves known of the data file for the next one.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "model/data_file_save.h"

class SaveQueue {
public:
    // The user-interface thread: puts the request in line, in place of one
    // that waits. Its number, counted from 1; outcomes carry it. Nothing is
    // taken once the queue is closed (0), and the request is then left as it was.
    std::uint64_t post(SaveRequest&& request);
    // The user-interface thread: the outcomes written since the last call, in order.
    std::vector<SaveOutcome> take_outcomes();
    // Waits until every posted save is written, at most for bound; true when
    // they all were.
    bool wait_until_written(std::chrono::milliseconds bound);
    // No more posts; the writer ends once the line is empty.
    void close();

    // The writer: the next request to carry out, with what is known filled
    // in; waits for one. Nothing once the queue is closed and empty.
    std::optional<SaveRequest> next();
    // The writer: the next request when one waits, else nothing at once.
    std::optional<SaveRequest> next_if_any();
    // The writer: the outcome of the request last given out.
    void written(SaveOutcome outcome);

private:
    std::optional<SaveRequest> take_locked();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<SaveRequest> waiting_;
    std::uint64_t posted_ = 0;   // the number of the last request posted
    std::uint64_t started_ = 0;  // the number of the request given out last
    std::uint64_t written_ = 0;  // the number of the last outcome
    bool closed_ = false;
    // What the last outcome left known of the data file.
    std::optional<KnownDataFile> known_after_last_;
    std::vector<SaveOutcome> outcomes_;
};

// The writer's work: carries out one request when one waits; false when none did.
bool write_next_save(SaveQueue& queue, FileSystem& files, const SavePause& pause = sleep_for_a_while);

// A queue with its writer thread, which carries out every request through
// files and then calls on_written (from the writer's thread: it must only
// pass the news on, as a posted message does).
class SaveWriter {
public:
    SaveWriter(FileSystem& files, std::function<void()> on_written);
    // Closes the queue and waits at most for bound for what is still in it;
    // a writer that does not end by then is left to the end of the process.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    SaveQueue& queue() { return *queue_; }

    // How long the end of the program waits for the last save: under the
    // five seconds an update waits for the program to end.
    static constexpr std::chrono::milliseconds last_save_wait{4000};

private:
    std::shared_ptr<SaveQueue> queue_;
    std::thread thread_;
};
