#pragma once
// The program's start: process preparation, the run mode, and normal mode's
// start-up through to the end of the message loop. Returns the exit code.
int run_program();
