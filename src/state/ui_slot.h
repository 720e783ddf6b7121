#pragma once
// A record held in a slot of the UI thread with a borrow marker: the program's
// AppState and the setup window's SetupState each live in one.
//
// The record is reached only through a loan (with or read): the function runs
// when the record exists and nobody up the stack has it, and the caller learns
// whether it ran. A message that arrives while the record is out (a nested
// message, sent by a call the holder made) finds it taken and leaves it alone,
// so a holder gives it back before any call that can run a modal loop or send
// messages.
//
// A slot is not thread-safe and needs none: each thread that has a record
// keeps its slot in a thread_local variable.
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

template <class Record>
class UiSlot {
public:
    // Installing replaces nothing: it fails (and hands the record back) when
    // the slot is already full.
    [[nodiscard]] std::unique_ptr<Record> install(std::unique_ptr<Record> record) {
        if (record_) return record;
        record_ = std::move(record);
        lent_ = false;
        return nullptr;
    }
    // Takes the record out of the slot; nothing when the slot is empty or the
    // record is lent out.
    std::unique_ptr<Record> take_out() {
        if (lent_) return nullptr;
        return std::move(record_);
    }
    bool present() const { return record_ != nullptr; }
    bool lent() const { return lent_; }

#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    // Builds for testing count the loans refused because the record was
    // already lent out: each is a message that a handler up the stack made
    // arrive while it held the record, and that was therefore left undone.
    // An empty slot refuses nothing here.
    std::uint64_t refused() const { return refused_; }
#endif

    // The record for as long as the loan lives; null when the slot is empty
    // or the record is already lent.
    class Loan {
    public:
        explicit Loan(UiSlot& slot) : slot_(slot), record_(slot.borrow()) {}
        ~Loan() {
            if (record_) slot_.give_back();
        }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        Record* get() const { return record_; }

    private:
        UiSlot& slot_;
        Record* record_;
    };

    // Runs fn(Record&) when the record exists and is free; true when it ran.
    template <class Fn>
    bool with(Fn&& fn) {
        Loan loan(*this);
        if (!loan.get()) return false;
        std::forward<Fn>(fn)(*loan.get());
        return true;
    }

    // Like with, for a function that returns a value; nothing when it did not run.
    template <class Fn>
    auto read(Fn&& fn) -> std::optional<std::invoke_result_t<Fn, Record&>> {
        Loan loan(*this);
        if (!loan.get()) return std::nullopt;
        return std::forward<Fn>(fn)(*loan.get());
    }

private:
    Record* borrow() {
        if (!record_) return nullptr;
        if (lent_) {
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
            ++refused_;
#endif
            return nullptr;
        }
        lent_ = true;
        return record_.get();
    }
    void give_back() { lent_ = false; }

    std::unique_ptr<Record> record_;
    bool lent_ = false;
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    std::uint64_t refused_ = 0;
#endif
};
