import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.application 1.0 as App
import marlo.gui.tulip 1.0 as TulipGui

// The control panel's sign-in tile.
TulipGui.ControlPanelButton {
    id: root

    property string username: ""
    property url avatarUrl: ""
    property int authState: App.AuthState.LoggedOutState
    readonly property bool loading: authState === App.AuthState.LoadState
    readonly property bool loggedIn: authState === App.AuthState.LoggedInState

    signal loginRequested()
    signal logoutRequested()

    enabled: !loading
    roundImage: loggedIn && avatarUrl.toString() !== ""
    imageSource: roundImage ? avatarUrl : "qrc:/image/user.png"
    imageColor: roundImage ? "transparent" : Gui.Theme.palette.textColor
    text: loading ? qsTr("Logging in") + "..." : loggedIn ? username : qsTr("Log In")

    onClicked: {
        if (loggedIn)
            logoutRequested()
        else if (!loading)
            loginRequested()
    }
}
