#pragma once
#include <windows.h>

// The one message loop of normal mode; returns when WM_QUIT arrives.
void run_message_loop();

// The editor's key rules for a message to its EDIT child; true when a rule
// consumed the message (it is then neither translated nor dispatched).
bool editor_consumes_key(const MSG& message);
