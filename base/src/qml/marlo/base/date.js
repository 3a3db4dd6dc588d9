.pragma library

// Falsy input comes back as is (null stays null); otherwise whether the
// date holds a time.
function isValid(date) {
    return date && !isNaN(date.getTime());
}
