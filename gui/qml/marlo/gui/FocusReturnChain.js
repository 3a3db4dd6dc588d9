.pragma library

// The returns of the pop-ups open now, oldest first: one engine's pop-ups
// share them, so that a pop-up opened from another knows where that one would
// have given the keyboard back.
var open = []
