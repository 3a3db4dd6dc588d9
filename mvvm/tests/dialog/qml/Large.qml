import QtQuick 2.15

// A main window at the least size of the widest translation, larger than
// the test's screen of 800x600.
Item {
    width: 951
    height: 620
}
