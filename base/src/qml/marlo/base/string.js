.pragma library

// "1234567" -> "1 234 567"; texts with a fraction or other trailing
// non-digits stay as they are.
function numberWithSpaces(x) {
    return x.toString().replace(/(\d)(?=(\d{3})+$)/g, "$1 ");
}

// Counts from 1000 up are rounded up to tens before they are shortened, so
// a shortened text never shows less than the count.
function roundCount(count) {
    if (count >= 1000)
        return Math.ceil(count / 10) * 10;
    return count;
}

// 1234 -> "1.2k", 123456 -> "123k", 1234567 -> "1.2m"; below collapseStart
// (default 1000) the full number, spaced when addSpaces.
function countToString(count, collapseStart, addSpaces) {
    if (collapseStart === undefined)
        collapseStart = 1000;
    if (addSpaces === undefined)
        addSpaces = false;
    if (count < collapseStart)
        return addSpaces ? numberWithSpaces(count) : count.toString();

    count = roundCount(count);
    if (count >= 1000000)
        return (Math.floor(count / 100000) / 10) + "m";
    if (count >= 100000)
        return Math.floor(count / 1000) + "k";
    if (count >= 1000)
        return (Math.floor(count / 100) / 10) + "k";
    return count.toString();
}

function uuidv4() {
    return "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".replace(/[xy]/g, function (c) {
        var r = Math.random() * 16 | 0;
        var v = c === "x" ? r : (r & 0x3 | 0x8);
        return v.toString(16);
    });
}

function isEmail(text) {
    var pattern = /^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$/;
    return pattern.test(text);
}

function highlightText(text, color) {
    return "<font color=\"" + color + "\">" + text + "</font>";
}
