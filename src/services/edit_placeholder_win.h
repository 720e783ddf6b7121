#pragma once
// A grey line of text shown in an empty EDIT where its text will begin: a
// multi-line EDIT has no cue banner of its own.
#include <windows.h>

#include <string>

// Shows the placeholder whenever the EDIT is empty, until it is destroyed.
// False when the EDIT could not be subclassed (it then shows none).
bool show_placeholder_when_empty(HWND edit, std::wstring text, COLORREF colour);

// Called after the EDIT's text changed: redraws it when it has just become
// empty or has just stopped being empty.
void placeholder_text_changed(HWND edit);
