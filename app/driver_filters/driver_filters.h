#pragma once
// Filter steps shared by the detection worker, the watch and the window's close.

// Gives filter 0 to every keyboard slot, then to every mouse slot. A slot that
// refuses does not keep the others from being cleared; nothing is reported.
void clear_filters();

// Ends the driver's holding on every slot, one slot after the other, so that
// no stroke it held is overtaken by a newer one of its slot: what the slot
// holds is passed on, it gets filter 0, and what it held meanwhile is passed
// on. Only a stroke that arrives while the driver takes the 0 can still come
// after a newer one (docs/reliability.md says why no end can do better).
// A slot that refuses its filter, or whose reads or sends fail, is passed
// over and the others are ended all the same; nothing is reported.
void clear_filters_and_pass_on_held();
