import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// An error pop-up whose second button cancels; losing the focus cancels it
// too, unless closeCondition is false, in which case it takes the focus back.
TulipGui.ErrorPopup {
    id: root

    property alias cancelAction: root.secondaryAction
    property bool closeCondition: true

    closePolicy: closeCondition ? Gui.Popup.CloseOnFocusLoose : Gui.Popup.CloseOnlyOnButton

    // It holds the focus while shown, whichever way it closes.
    onShown: forceActiveFocus()
    onActiveFocusChanged: {
        if (activeFocus)
            return
        if (closeCondition) {
            if (cancelAction)
                cancelAction.trigger()
        } else if (visible) {
            forceActiveFocus()
        }
    }
}
