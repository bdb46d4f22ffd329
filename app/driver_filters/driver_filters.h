#pragma once
// Filter steps shared by the detection worker and the window's close.

// Gives filter 0 to every keyboard slot, then to every mouse slot. A slot that
// refuses does not keep the others from being cleared; nothing is reported.
void clear_filters();

// Passes on strokes the driver still holds once the filters are clear, so
// that no key press or click made around the end of a test is lost. Stops at
// a wait or read that fails; nothing is reported.
void pass_on_held_strokes();
