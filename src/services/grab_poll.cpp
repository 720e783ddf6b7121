#include "services/grab_poll.h"

GrabPollStep decide_grab_poll(std::uint32_t polls, bool text_arrived, bool editor_opened) {
    if (text_arrived) return editor_opened ? GrabPollStep::FillEmptyEditor : GrabPollStep::OpenWithText;
    if (editor_opened) return polls < last_grab_poll ? GrabPollStep::Wait : GrabPollStep::GiveUp;
    return polls < polls_before_empty_editor ? GrabPollStep::Wait : GrabPollStep::OpenEmptyEditor;
}
