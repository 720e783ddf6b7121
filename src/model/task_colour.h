#pragma once
#include <cstdint>

// A task's or a day's colour.
enum class TaskColour : std::uint8_t { None, Red, Yellow, Green, Purple };
