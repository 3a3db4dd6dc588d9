import QtQuick 2.15

QtObject {
    enum State {
        LoadState,
        LoggedInState,
        LoggedOutState
    }
}
