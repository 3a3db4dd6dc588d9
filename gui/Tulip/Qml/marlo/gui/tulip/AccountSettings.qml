import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.application 1.0 as App
import marlo.gui.tulip 1.0 as TulipGui

// The account page of the preferences.
TulipGui.FlickableContent {
    id: root

    readonly property string title: qsTr("Authorization")
    readonly property url iconSource: "qrc:/image/account-preferences.png"
    property string serviceName: ""
    property url avatarUrl: ""
    property string commonText: ""
    property int authState: App.AuthState.LoggedOutState
    property var iconRepeaterModel: []
    readonly property bool loading: authState === App.AuthState.LoadState
    readonly property bool loggedIn: authState === App.AuthState.LoggedInState

    signal loginRequested()
    signal logoutRequested()

    spacing: 16

    Row {
        spacing: 12

        Gui.RoundImage {
            width: 40
            height: 40
            visible: root.loggedIn
            source: root.avatarUrl.toString() !== "" ? root.avatarUrl : "qrc:/image/user-placeholder.png"
        }
        TulipGui.Label {
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
            text: root.serviceName
        }
    }

    TulipGui.Label {
        width: parent.width
        text: root.commonText
        wrapMode: Text.Wrap
        color: Gui.Theme.palette.textSecondaryColor
        font.pixelSize: Gui.Theme.textMetrics.h3PixelSize
    }

    TulipGui.PrimaryButton {
        width: 144
        height: 40
        visible: !root.loggedIn
        enabled: !root.loading
        text: root.loading ? qsTr("Logging in") + "..." : qsTr("Log In")
        onClicked: root.loginRequested()
    }

    TulipGui.LinkButton {
        visible: root.loggedIn
        text: qsTr("Log Out")
        iconSource: "qrc:/image/logout-wide.png"
        onClicked: root.logoutRequested()
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Gui.Theme.palette.delimiterColor
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            model: root.iconRepeaterModel

            Rectangle {
                width: 172
                height: 75
                radius: 2
                color: Gui.Theme.palette.lightGrayBaseColor

                Gui.ColoredImage {
                    x: 12
                    y: 12
                    width: 20
                    height: 20
                    source: modelData.iconSource
                    color: Gui.Theme.palette.textColor
                }
                TulipGui.Label {
                    x: 12
                    y: 36
                    width: parent.width - 24
                    text: modelData.description
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
