import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import Qt.labs.calendar 1.0 as Calendar
import marlo.base 1.0 as Base
import marlo.gui 1.1 as Gui

// A month-by-month calendar that scrolls vertically; consecutive months
// overlap by two rows so that the weeks run on without a gap.
Item {
    id: root

    property date minimumDate: new Date(2000, 0, 1, 0, 0, 0)
    property date maximumDate: new Date(2050, 11, 31, 23, 59, 59)
    property date selectedDate: new Date()
    property var daysOrderLocale: Qt.locale()

    property int dayDelegateWidth: 34
    property int dayDelegateHeight: 34
    property int contentMargins: 8
    property int delegateTextPizelSize: Gui.Theme.textMetrics.pixelSize
    property int titleTextPixelSize: Gui.Theme.textMetrics.h3PixelSize
    property int titleFontWeight: Font.Normal
    property int titleRowHeight: 32
    property int titleRowVerticalMargins: 4
    property int titleRowHorizontalMargins: 4
    property int titleLabelVerticalMargins: 0
    property int titleLabelHorizontalMargins: 4
    property url arrowSource: "qrc:/image/arrow-up.png"
    property int arrowWidth: 20
    property color arrowNormalColor: Gui.Theme.palette.textSecondaryColor
    property string arrowPreviousTooltip: ""
    property string arrowNextTooltip: ""
    property int dayOfWeekMargins: 0
    property int dayOfWeekHeight: 24
    property int dayOfWeekCapitalization: Font.MixedCase
    property int dayOfWeekTextPixelSize: Gui.Theme.textMetrics.pixelSize
    property int monthGridPaddings: 0

    // Index of the month shown, in the calendar model.
    readonly property int currentIndex: months.currentMonth
    readonly property int currentMonth: months.currentMonth >= 0 ? calendarModel.monthAt(months.currentMonth) : -1
    readonly property int currentYear: months.currentMonth >= 0 ? calendarModel.yearAt(months.currentMonth) : -1
    readonly property alias monthCount: calendarModel.count
    readonly property alias monthList: months

    signal dateClicked()

    // Weekday of the first of the month, counted from the locale's first day.
    function firstWeekday(year, month) {
        return (new Date(year, month, 1).getDay() - daysOrderLocale.firstDayOfWeek + 7) % 7
    }

    function weekCount(year, month) {
        var days = new Date(year, month + 1, 0).getDate()
        return Math.ceil((firstWeekday(year, month) + days) / 7)
    }

    function isShifted(index) {
        if (index <= 0)
            return false
        var year = calendarModel.yearAt(index)
        var month = calendarModel.monthAt(index)
        var previousYear = calendarModel.yearAt(index - 1)
        var previousMonth = calendarModel.monthAt(index - 1)
        return (weekCount(previousYear, previousMonth) === 6 || firstWeekday(previousYear, previousMonth) === 0)
            && (firstWeekday(year, month) !== 0 || weekCount(year, month) === 6)
    }

    function goToDate(date) {
        if (!(date instanceof Date) || isNaN(date.getTime()))
            return false
        var start = new Date(date.getFullYear(), date.getMonth(), date.getDate(), 0, 0, 0)
        var end = new Date(date.getFullYear(), date.getMonth(), date.getDate(), 23, 59, 59)
        if (!(end > minimumDate && start < maximumDate))
            return false
        var index = calendarModel.indexOf(date.getFullYear(), date.getMonth())
        if (index >= 0) {
            months.positionViewAtIndex(index, ListView.Beginning)
            months.currentMonth = index
        }
        return true
    }

    function goToSelected() {
        if (goToDate(selectedDate))
            return
        var today = new Date()
        if (goToDate(today < maximumDate ? today : maximumDate))
            return
        if (calendarModel.count > 0) {
            months.positionViewAtIndex(calendarModel.count - 1, ListView.Beginning)
            months.currentMonth = calendarModel.count - 1
        }
    }

    function scrollToMonth(index) {
        if (index < 0 || index >= calendarModel.count)
            return
        var item = months.itemAtIndex(index)
        var target
        if (item)
            target = item.y
        else
            target = months.contentY + (index < months.currentMonth ? -months.height : months.height)
        var top = months.originY
        var bottom = months.originY + Math.max(0, months.contentHeight - months.height)
        scrollAnimation.to = Math.max(top, Math.min(bottom, target))
        // A second press during the animation goes on from the month asked for.
        months.currentMonth = index
        scrollAnimation.restart()
    }

    implicitWidth: months.width + 2 * contentMargins
    implicitHeight: column.implicitHeight + 2 * contentMargins

    onSelectedDateChanged: goToSelected()
    onMinimumDateChanged: goToSelected()
    onMaximumDateChanged: goToSelected()
    Component.onCompleted: goToSelected()

    Calendar.CalendarModel {
        id: calendarModel

        from: root.minimumDate
        to: root.maximumDate
    }

    Controls.Action {
        id: previousMonth

        shortcut: StandardKey.MoveToPreviousPage
        enabled: months.currentMonth > 0
        onTriggered: root.scrollToMonth(months.currentMonth - 1)
    }

    Controls.Action {
        id: nextMonth

        shortcut: StandardKey.MoveToNextPage
        enabled: months.currentMonth >= 0 && months.currentMonth < calendarModel.count - 1
        onTriggered: root.scrollToMonth(months.currentMonth + 1)
    }

    Column {
        id: column

        x: root.contentMargins
        y: root.contentMargins
        width: months.width

        Item {
            width: parent.width
            height: root.titleRowHeight + 2 * root.titleRowVerticalMargins

            Gui.Label {
                id: title

                anchors {
                    left: parent.left
                    leftMargin: root.titleRowHorizontalMargins + root.titleLabelHorizontalMargins
                    verticalCenter: parent.verticalCenter
                }
                topPadding: root.titleLabelVerticalMargins
                bottomPadding: root.titleLabelVerticalMargins
                font.pixelSize: root.titleTextPixelSize
                font.weight: root.titleFontWeight
                text: root.currentMonth >= 0
                      ? Base.Transform.standaloneMonthName(root.currentMonth + 1) + " " + root.currentYear : ""
            }

            Row {
                anchors {
                    right: parent.right
                    rightMargin: root.titleRowHorizontalMargins
                    verticalCenter: parent.verticalCenter
                }
                spacing: 4

                Gui.IconButton {
                    width: root.arrowWidth
                    height: 20
                    source: root.arrowSource
                    iconRotation: 270
                    normalColor: root.arrowNormalColor
                    tooltipText: root.arrowPreviousTooltip
                    enabled: previousMonth.enabled
                    onClicked: previousMonth.trigger()
                }

                Gui.IconButton {
                    width: root.arrowWidth
                    height: 20
                    source: root.arrowSource
                    iconRotation: 90
                    normalColor: root.arrowNormalColor
                    tooltipText: root.arrowNextTooltip
                    enabled: nextMonth.enabled
                    onClicked: nextMonth.trigger()
                }
            }
        }

        Calendar.DayOfWeekRow {
            x: root.monthGridPaddings
            width: 7 * root.dayDelegateWidth
            height: root.dayOfWeekHeight
            topPadding: root.dayOfWeekMargins
            bottomPadding: root.dayOfWeekMargins
            locale: root.daysOrderLocale
            delegate: Gui.Label {
                text: model.shortName
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: root.dayOfWeekTextPixelSize
                font.capitalization: root.dayOfWeekCapitalization
                opacity: Gui.Theme.palette.disabledOpacity
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Gui.Theme.palette.borderColor
            opacity: Gui.Theme.palette.disabledOpacity
        }

        ListView {
            id: months

            property int currentMonth: -1
            readonly property real rowHeight: root.dayDelegateHeight

            function updateCurrentMonth() {
                var index = indexAt(width - 1, contentY + 3 * root.dayDelegateHeight)
                if (index >= 0)
                    currentMonth = index
            }

            width: 7 * root.dayDelegateWidth + 2 * root.monthGridPaddings
            height: 6 * root.dayDelegateHeight + 2 * root.monthGridPaddings
            clip: true
            model: calendarModel
            spacing: -2 * (root.dayDelegateHeight + root.monthGridPaddings)
            cacheBuffer: height
            // The neighbours overlap the shown month's first and last rows;
            // without margins the view would cull them there.
            displayMarginBeginning: 2 * (root.dayDelegateHeight + root.monthGridPaddings)
            displayMarginEnd: 2 * (root.dayDelegateHeight + root.monthGridPaddings)
            boundsBehavior: Flickable.StopAtBounds

            Component.onCompleted: flickDeceleration = flickDeceleration * 2.3
            onMovementEnded: updateCurrentMonth()
            onContentYChanged: {
                if (moving)
                    updateCurrentMonth()
            }

            NumberAnimation {
                id: scrollAnimation

                target: months
                property: "contentY"
                duration: 150
                onFinished: months.updateCurrentMonth()
            }

            delegate: Item {
                id: monthItem

                readonly property int monthIndex: index
                readonly property bool current: index === months.currentMonth
                readonly property bool shifted: root.isShifted(index)

                // A shifted month is a row taller, so that the months after it
                // move down with it and the weeks stay aligned.
                width: months.width
                height: months.height + (shifted ? root.dayDelegateHeight : 0)
                // Over its neighbours, so that the overlapping rows are its own.
                z: current ? 1 : 0

                Calendar.MonthGrid {
                    id: grid

                    x: root.monthGridPaddings
                    y: root.monthGridPaddings + (monthItem.shifted ? root.dayDelegateHeight : 0)
                    width: 7 * root.dayDelegateWidth
                    height: 6 * root.dayDelegateHeight
                    spacing: 0
                    padding: 0
                    month: model.month
                    year: model.year
                    locale: root.daysOrderLocale

                    delegate: Item {
                        id: day

                        // The model gives midnight UTC; the local midnight of that day.
                        readonly property date date: new Date(model.date.getTime()
                                                              - Base.Transform.timezoneOffsetMs(model.date))
                        readonly property bool ownMonth: model.month === grid.month
                        readonly property bool inRange: date >= root.minimumDate && date <= root.maximumDate
                        readonly property bool selected: date.getTime() === root.selectedDate.getTime()
                        readonly property bool active: monthItem.current && ownMonth

                        width: root.dayDelegateWidth
                        height: root.dayDelegateHeight

                        // Hidden cells keep their place: the grid skips invisible items.
                        Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height)
                            height: width
                            radius: width / 2
                            visible: day.ownMonth && day.selected || (day.active && day.inRange
                                                      && (dayMouse.pressed || dayMouse.containsMouse))
                            color: day.selected ? Gui.Theme.palette.primaryColor
                                 : dayMouse.pressed ? Gui.Theme.palette.listPressedColor
                                 : Gui.Theme.palette.listHoveredColor
                        }

                        Gui.Label {
                            anchors.fill: parent
                            visible: day.ownMonth
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: Qt.formatDate(day.date, "d")
                            font.pixelSize: root.delegateTextPizelSize
                            color: day.selected ? Gui.Theme.palette.textSelectionColor : Gui.Theme.palette.textColor
                            opacity: (day.active && day.inRange) || day.selected
                                     ? 1 : Gui.Theme.palette.disabledOpacity
                        }

                        MouseArea {
                            id: dayMouse

                            anchors.fill: parent
                            enabled: day.active
                            hoverEnabled: true
                            cursorShape: day.inRange ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: {
                                if (!day.inRange)
                                    return
                                root.selectedDate = day.date
                                root.dateClicked()
                            }
                        }
                    }
                }
            }
        }
    }
}
