#pragma once
// A crash must not leave the user's keyboard or mouse held. On Windows, a
// fault that nothing handles, in any thread, first gives the input back:
// each slot's held strokes are passed on and its filter cleared, through the
// context's own handles, allocating nothing and taking no lock that the
// crashing thread might hold. Then the process dies as it would have: the
// filter there was before, and Windows Error Reporting, keep their say.
//
// The emulated machine keeps the filter but no fault ever reaches it: there
// the machine, with its filters, dies with the process.

// Once the context exists; installs the guard once per process.
void guard_input_against_crashes();
