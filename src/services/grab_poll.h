#pragma once
// The selection grab's wait for the copied text, one timer tick at a time.
#include <cstdint>

inline constexpr std::uint32_t grab_poll_interval_ms = 10;
// Ticks without a text after which the quick-add editor opens empty (about
// 80 ms: a program that copies at once has done so by then).
inline constexpr std::uint32_t polls_before_empty_editor = 8;
// The tick at which the grab gives up waiting.
inline constexpr std::uint32_t last_grab_poll = 70;

enum class GrabPollStep {
    Wait,             // nothing yet: try again on the next tick
    OpenEmptyEditor,  // open the editor empty and keep waiting
    GiveUp,           // drop the grab; the clipboard was never touched by it
    OpenWithText,     // the grab ends: open the editor with the text
    FillEmptyEditor,  // the grab ends: the text goes into the open editor if it is still empty
};

// polls: the ticks handled so far, this one included.
GrabPollStep decide_grab_poll(std::uint32_t polls, bool text_arrived, bool editor_opened);
