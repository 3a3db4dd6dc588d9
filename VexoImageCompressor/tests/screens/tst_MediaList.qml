import QtQuick 2.15
import QtTest 1.15
import marlo.application 1.0
import marlo.gui.tulip.singletones 1.0 as TulipSingletones
import "../../qml" as Product
import "../../../base/tests/support/Placed.js" as Placed

Item {
    id: window
    width: 900
    height: 600

    // The main view model as the list sees it: the items of the factory's
    // list model, the clear action and the calls the page makes.
    Component {
        id: hostComponent
        QtObject {
            id: host
            property var page: null
            property var mediaItems: viewModels.mediaItems()
            readonly property int itemsCount: page ? page.itemsCount : 0
            property QtObject clearItemsAction: QtObject { property bool enabled: host.itemsCount > 0 }
            property var calls: []
            function addItems(paths, source) {
                calls.push({ call: "addItems", paths: paths, source: source })
                for (let i = 0; i < paths.length; ++i)
                    viewModels.addItem(paths[i])
                return true
            }
            function addItemsFromUrls(urls, source) {
                calls.push({ call: "addItemsFromUrls", urls: urls, source: source })
                return true
            }
            function clearItems(deleteFiles) {
                calls.push({ call: "clearItems", deleteFiles: !!deleteFiles })
                viewModels.clearItems(!!deleteFiles)
            }
        }
    }

    Component {
        id: listComponent
        Product.MediaList { anchors.fill: parent }
    }

    // A row over an item in a state the engine does not reach on demand.
    Component {
        id: rowComponent
        Product.MediaItem { width: 700 }
    }
    Component {
        id: fakeItemComponent
        QtObject {
            property string title: "picture"
            property string thumbnail: ""
            property string inputExtension: "png"
            property string outputExtension: "png"
            property string inputSize: "2 MB"
            property string outputSize: "1 MB"
            property int savings: 0
            property int state: MediaItemViewModel.DoneState
            property int error: MediaItemViewModel.NoError
            property bool showInputAvailable: true
            property bool outputAvailable: true
            function deleteItem(deleteFile) { }
        }
    }

    Item {
        id: dragSource
        width: 10
        height: 10
        Drag.dragType: Drag.Internal
    }

    TestCase {
        id: test
        name: "MediaList"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        property var host
        property var page

        function init() {
            viewModels.reset()
            host = createTemporaryObject(hostComponent, test)
            page = createTemporaryObject(listComponent, window, {viewModel: host})
            host.page = page
            TulipSingletones.MessageDialog.parent = window
        }

        function cleanup() {
            TulipSingletones.MessageDialog.closeDialog()
        }

        function add(name) {
            const item = viewModels.addItem(name.indexOf("/") >= 0 ? name : viewModels.fixture(name))
            verify(viewModels.settle())
            return item
        }

        function rowAt(index) {
            const view = page.listView
            view.forceLayout()
            const row = view.itemAtIndex(index)
            verify(row, "row " + index)
            return row
        }

        function control(parentItem, name) {
            const found = findChild(parentItem, name)
            verify(found, name)
            return found
        }

        function fakeRow(values) {
            const item = createTemporaryObject(fakeItemComponent, test, values)
            return createTemporaryObject(rowComponent, window,
                                         {viewModel: item, isLastItem: true, isCurrentItem: false})
        }

        function dialogButton(text) {
            const content = TulipSingletones.MessageDialog.content
            for (let i = 0; i < content.buttonsRepeater.count; ++i) {
                const button = content.buttonsRepeater.itemAt(i).item
                if (button.text === text) {
                    // The box takes its place once its content has its size.
                    Placed.wait(test, button, patience)
                    return button
                }
            }
            fail("no button " + text)
        }

        function test_descriptionOfRealItems_data() {
            return [
                { tag: "done", file: "photo.jpg", pattern: /^JPG [0-9.]+ \S*B → JPG [0-9.]+ \S*B · [0-9]+% of space saved$/ },
                { tag: "compressing pdf", file: "doc.pdf", settle: false, pattern: /^PDF [0-9.]+ \S*B → PDF · compressing$/ },
                { tag: "not a picture", file: "fake.png", pattern: /· Unsupported input format$/ },
                { tag: "missing", file: "/nowhere/gone.png", pattern: /^Can't access the input file$/ }
            ]
        }

        function test_descriptionOfRealItems(data) {
            const path = data.file.indexOf("/") >= 0 ? data.file : viewModels.fixture(data.file)
            viewModels.addItem(path)
            if (data.settle !== false)
                verify(viewModels.settle())
            const row = rowAt(0)
            const text = control(row, "description").text
            if (data.settle === false && row.viewModel.state !== MediaItemViewModel.CompressState)
                skip("the PDF finished before the row was read")
            verify(data.pattern.test(text), text)
            verify(viewModels.settle())
        }

        function test_descriptionOfEveryStateAndError_data() {
            const S = MediaItemViewModel
            const head = "PNG 2 MB → PNG"
            return [
                { tag: "init", state: S.InitState, text: head + " · compressing" },
                { tag: "done without savings", state: S.DoneState, text: head + " 1 MB" },
                { tag: "done with savings", state: S.DoneState, savings: 50, text: head + " 1 MB · 50% of space saved" },
                { tag: "warning", state: S.WarningState, text: head + " 1 MB · Suboptimal result. Try using different compression settings" },
                { tag: "input", state: S.ErrorState, error: S.InvalidInputError, text: head + " · Can't access the input file" },
                { tag: "output", state: S.ErrorState, error: S.InvalidOutputError, text: head + " · Can't access the output file" },
                { tag: "to pdf", state: S.ErrorState, error: S.ImposibleConvertToPdf, text: head + " · Image to PDF conversion is not supported" },
                { tag: "from pdf", state: S.ErrorState, error: S.ImposibleConvertFromPdf, text: head + " · PDF to image conversion is not supported" },
                { tag: "format", state: S.ErrorState, error: S.InvalidFormatError, text: head + " · Unsupported input format", formats: true },
                { tag: "folder", state: S.ErrorState, error: S.InvalidOutputFolderError, text: head + " · Can't access the output folder. Please check the Preferences" },
                { tag: "size", state: S.ErrorState, error: S.CompressError, text: head + " · Impossible to compress to the selected size" },
                { tag: "lossless", state: S.ErrorState, error: S.LosslessIsNotSupportedError, text: head + " · Format does not support lossless compression" },
                { tag: "file size", state: S.ErrorState, error: S.FileSizeIsNotSupportedError, text: head + " · Format does not support file size compression" },
                { tag: "too large", state: S.ErrorState, error: S.FileTooLargeError, text: head + " · The file is too large to compress" },
                { tag: "encoder", state: S.ErrorState, error: S.UnexpectedError, text: head + " · Unknown error" },
                { tag: "no error", state: S.ErrorState, error: S.NoError, text: head + " · Unknown error" },
                { tag: "input never read", state: S.ErrorState, error: S.InvalidInputError,
                  values: { inputExtension: "", outputExtension: "", inputSize: "0 b" }, text: "Can't access the input file" },
                { tag: "pasted", state: S.DoneState, values: { inputExtension: "" }, text: "2 MB → PNG 1 MB" },
                // "Same as Input" gives a pasted picture no format to write.
                { tag: "pasted, bad format", state: S.ErrorState, error: S.InvalidFormatError, formats: true,
                  values: { inputExtension: "", outputExtension: "" }, text: "Unsupported input format" }
            ]
        }

        function test_descriptionOfEveryStateAndError(data) {
            const values = Object.assign({ state: data.state, error: data.error || 0, savings: data.savings || 0 },
                                         data.values || {})
            const row = fakeRow(values)
            compare(control(row, "description").text, data.text)
            const formats = control(row, "formatsTooltip")
            compare(formats.visible, !!data.formats)
            if (data.formats)
                compare(formats.tooltipText, "Supported input formats: JPEG, JPG, PNG, Webp, HEIC, PDF, HEIF, BMP, JFIF, RAW, gif, ico, svg, eps\n"
                                             + "Supported output formats: JPEG, PNG, Webp, HEIC, PDF")
        }

        function test_hoverButtons_data() {
            const S = MediaItemViewModel
            return [
                { tag: "done", values: {}, remove: false, compare: true, folder: true, more: true },
                { tag: "failed", values: { state: S.ErrorState, error: S.InvalidFormatError, outputAvailable: false },
                  remove: true, compare: false, folder: false, more: false },
                { tag: "pdf output", values: { inputExtension: "pdf", outputExtension: "pdf" },
                  remove: false, compare: false, folder: true, more: true },
                { tag: "heic output", values: { outputExtension: "heic" }, remove: false, compare: false, folder: true, more: true },
                { tag: "heic input", values: { inputExtension: "heic", outputExtension: "jpg" },
                  remove: false, compare: false, folder: true, more: true },
                { tag: "heif input", values: { inputExtension: "HEIF", outputExtension: "jpg" },
                  remove: false, compare: false, folder: true, more: true },
                { tag: "input gone", values: { showInputAvailable: false }, remove: false, compare: false, folder: true, more: true }
            ]
        }

        function test_hoverButtons(data) {
            const row = fakeRow(data.values)
            verify(!control(row, "hoverButtons").visible)
            mouseMove(row, 100, 20)
            tryVerify(function() { return control(row, "hoverButtons").visible }, patience)
            compare(control(row, "removeButton").visible, data.remove, "remove")
            compare(control(row, "compareButton").visible, data.compare, "compare")
            compare(control(row, "folderButton").visible, data.folder, "folder")
            compare(control(row, "moreButton").visible, data.more, "more")
            mouseMove(window, 5, window.height - 5)
            tryVerify(function() { return !control(row, "hoverButtons").visible }, patience)
        }

        function test_pdfRowShowsThePdfIcon() {
            const row = fakeRow({ inputExtension: "pdf", outputExtension: "pdf", thumbnail: "abc" })
            compare(String(control(row, "thumbnail").source), "qrc:/image/icon-pdf.png")
            const picture = fakeRow({ thumbnail: "abc" })
            compare(String(control(picture, "thumbnail").source).toLowerCase(), "image://thumbnailprovider/abc")
            // Until its thumbnail comes a row shows the plain placeholder;
            // only an error or a warning puts the mark over it.
            const waiting = fakeRow({ thumbnail: "" })
            compare(String(control(waiting, "thumbnail").source), "")
            verify(control(waiting, "thumbnailPlaceholder").visible)
        }

        // A real row's picture comes at the window's pixel ratio and is drawn
        // pixel for pixel into its square, neither stretched nor shrunk.
        function test_thumbnailFillsItsSquarePixelForPixel() {
            add("photo.jpg")
            const thumbnail = control(rowAt(0), "thumbnail")
            tryCompare(thumbnail, "status", Image.Ready, patience)
            compare(thumbnail.implicitWidth, thumbnail.width)
            compare(thumbnail.implicitHeight, thumbnail.height)
        }

        function test_deleteRemovesAtOnceKeepingTheOutput() {
            const item = add("photo.jpg")
            compare(item.state, MediaItemViewModel.DoneState)
            const output = item.outputPath
            const row = rowAt(0)
            mouseClick(row, 100, 20)
            keyClick(Qt.Key_Delete)
            tryCompare(page, "itemsCount", 0, patience)
            verify(!TulipSingletones.MessageDialog.opened)
            verify(viewModels.fileExists(output.replace("file://", "")))
        }

        function test_shiftDeleteAsksThenRemovesTheOutput_data() {
            return [ { tag: "remove", button: "Remove", removed: true },
                     { tag: "cancel", button: "Cancel", removed: false } ]
        }

        function test_shiftDeleteAsksThenRemovesTheOutput(data) {
            const item = add("photo.jpg")
            const output = item.outputPath.replace("file://", "")
            verify(viewModels.fileExists(output))
            mouseClick(rowAt(0), 100, 20)
            keyClick(Qt.Key_Delete, Qt.ShiftModifier)
            const dialog = TulipSingletones.MessageDialog
            tryVerify(function() { return dialog.opened }, patience)
            compare(dialog.content.title, "Are you sure that you want to permanently remove this file?")
            compare(dialog.content.description, "You can't undo this action.")
            compare(page.itemsCount, 1)
            mouseClick(dialogButton(data.button))
            tryVerify(function() { return !dialog.opened }, patience)
            tryCompare(page, "itemsCount", data.removed ? 0 : 1, patience)
            compare(viewModels.fileExists(output), !data.removed)
        }

        function test_removeAllAsks_data() {
            return [ { tag: "remove", button: "Remove", calls: [false] },
                     { tag: "delete files", button: "Delete Files", calls: [true] },
                     { tag: "cancel", button: "Cancel", calls: [] } ]
        }

        function test_removeAllAsks(data) {
            add("photo.jpg")
            verify(page.clearItemsAction.enabled)
            page.clearItemsAction.trigger()
            const dialog = TulipSingletones.MessageDialog
            tryVerify(function() { return dialog.opened }, patience)
            compare(dialog.content.title, "Are you sure that you want to remove all items from the list?")
            compare(dialog.content.description, "You can also delete files permanently.")
            mouseClick(dialogButton(data.button))
            const clears = host.calls.filter(function(c) { return c.call === "clearItems" })
            compare(clears.map(function(c) { return c.deleteFiles }), data.calls)
        }

        function test_addFilesDialog_data() {
            return [ { tag: "chosen", paths: ["photo.jpg", "alpha.png"] }, { tag: "cancelled", paths: [] } ]
        }

        function test_addFilesDialog(data) {
            let filter = ""
            const paths = data.paths.map(function(name) { return viewModels.fixture(name) })
            page.openFiles = function(f) { filter = f; return paths }
            page.addItems("ctrlo")
            compare(filter, "Image Files (*.jpg *.jpeg *.png *.webp *.heic *.heif *.pdf *.bmp *.jfif *.raw *.gif *.ico *.svg *.eps)\nAll Files (*.*)")
            const adds = host.calls.filter(function(c) { return c.call === "addItems" })
            compare(adds.length, paths.length > 0 ? 1 : 0)
            if (adds.length > 0)
                compare(adds[0].source, "ctrlo")
            tryCompare(page, "itemsCount", paths.length, patience)
            verify(viewModels.settle())
        }

        // A drag without URLs is refused as it enters and its drop adds nothing.
        function test_dropWithoutUrlsDoesNothing() {
            dragSource.Drag.mimeData = { "text/plain": "just words" }
            dragSource.x = 100
            dragSource.y = 100
            dragSource.Drag.active = true
            verify(!control(page, "dropArea").containsDrag)
            compare(dragSource.Drag.drop(), Qt.IgnoreAction)
            dragSource.Drag.active = false
            compare(host.calls.length, 0)
            compare(page.itemsCount, 0)
        }

        // A menu opens below where it was asked for (the pointer, the row's
        // "more" button, the row itself from the menu key), or above it where
        // it does not fit below: never over it, so no entry lies under the
        // pointer as it shows, and it stays inside the window.
        function test_menuLeavesWhereItWasAskedFree_data() {
            const bottom = window.height - 64
            const rows = [
                { tag: "row, right click at the top", rowY: 0, how: "click" },
                { tag: "row, right click at the bottom", rowY: bottom, how: "click" },
                { tag: "row, menu key at the bottom", rowY: bottom, how: "key" },
                { tag: "page, right click at the bottom", how: "page" }
            ]
            // Where on the ⋮ button the click lands, as parts of its size.
            const spots = [{ name: "top", x: 0.5, y: 0.1 }, { name: "middle", x: 0.5, y: 0.5 },
                           { name: "13 px below the middle", x: 0.5, y: 0.5, down: 13 },
                           { name: "bottom", x: 0.5, y: 0.95 }, { name: "left edge", x: 0.05, y: 0.5 },
                           { name: "right edge", x: 0.95, y: 0.5 }]
            for (const place of [{ name: "top", y: 0 }, { name: "middle", y: 240 }, { name: "bottom", y: bottom }]) {
                for (const spot of spots)
                    rows.push({ tag: "row at the " + place.name + ", more button, " + spot.name, rowY: place.y,
                                how: "more", spot: spot })
            }
            return rows
        }

        function test_menuLeavesWhereItWasAskedFree(data) {
            // Off the rows, so that a row shows no buttons as it is made.
            mouseMove(window, window.width - 1, 0)
            let owner
            let spot
            if (data.how === "page") {
                add("photo.jpg")
                owner = page
                spot = Qt.point(50, window.height - 20)
                mouseClick(page, spot.x, spot.y, Qt.RightButton)
            } else {
                owner = fakeRow({})
                owner.y = data.rowY
                Placed.wait(test, owner, patience)
                spot = Qt.point(300, 30)
                if (data.how === "click") {
                    mouseClick(owner, spot.x, spot.y, Qt.RightButton)
                } else if (data.how === "more") {
                    mouseMove(owner, spot.x, spot.y)
                    const more = control(owner, "moreButton")
                    tryVerify(function() { return more.visible }, patience)
                    Placed.wait(test, more, patience)
                    spot = more.mapToItem(owner, more.width * data.spot.x,
                                          Math.min(more.height - 1, more.height * data.spot.y + (data.spot.down || 0)))
                    mouseClick(owner, spot.x, spot.y)
                } else {
                    owner.forceActiveFocus()
                    keyClick(Qt.Key_Menu)
                }
            }
            const menu = owner.contextMenu
            tryVerify(function() { return menu && menu.opened }, patience)
            Placed.wait(test, menu.contentItem, patience)
            const corner = menu.contentItem.mapToItem(null, 0, 0)
            verify(corner.y >= 0 && corner.y + menu.contentItem.height <= window.height,
                   "inside the window: " + corner.y + " + " + menu.contentItem.height)
            // The menu key asks for the row's menu: it leaves the whole row free.
            const spots = data.how === "key" ? [Qt.point(20, 0), Qt.point(20, owner.height - 1)] : [spot]
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i)
                for (const point of spots) {
                    if (entry.visible)
                        verify(!entry.contains(entry.mapFromItem(owner, point.x, point.y)),
                               "entry " + i + " under " + point)
                }
            }
            // The ⋮ button shows beside its menu, also while the pointer is
            // on the menu.
            if (data.how === "more") {
                const more = control(owner, "moreButton")
                mouseMove(menu.contentItem, 20, 10)
                verify(more.visible, "the button hides")
                const button = more.mapToItem(null, 0, 0)
                verify(corner.y >= button.y + more.height || corner.y + menu.contentItem.height <= button.y,
                       "the menu " + corner.y + " + " + menu.contentItem.height + " over the button " + button.y)
            }
            menu.close()
        }

        function test_rightClickMenuOnlyWithItems() {
            mouseClick(page, 50, 300, Qt.RightButton)
            verify(!page.contextMenu)
            add("photo.jpg")
            mouseClick(page, 50, 300, Qt.RightButton)
            tryVerify(function() { return page.contextMenu && page.contextMenu.opened }, patience)
            page.contextMenu.close()
        }
    }
}
