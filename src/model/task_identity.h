#pragma once
// A task's identity across computers. Ids are handed out at each load, so
// two computers sharing a data file give one task different ids; the
// identity is kept in the file and stays with the task wherever it goes.
#include <cstdint>
#include <optional>
#include <string_view>

struct TaskUid {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool operator==(const TaskUid&) const = default;
    auto operator<=>(const TaskUid&) const = default;
};

// The characters of an identity in the data file: 32 lower-case hexadecimal digits.
inline constexpr std::size_t task_uid_digits = 32;

// A new identity, unique across computers without asking any other: the
// program draws a random 128-bit start from the system's random source once,
// and each identity mixes a counter into it, so two in one run never repeat
// and two computers meet only by chance among 2^128 values. Safe from any thread.
TaskUid new_task_uid();

// The 32 digits of the file, written into out.
void format_task_uid(const TaskUid& uid, char (&out)[task_uid_digits]);

// Exactly 32 hexadecimal digits of either case; anything else is not an identity.
std::optional<TaskUid> parse_task_uid(std::string_view text);

// A second identity made from a first and a hash, the same on every
// computer: the merge names a task's other form with it, so two computers
// that merge the same change agree on it.
TaskUid derived_task_uid(const TaskUid& uid, std::uint64_t hash);
