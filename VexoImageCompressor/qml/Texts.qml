import QtQuick 2.15
import marlo.application 1.0

// The texts that describe a media item, shared by its row and the
// before/after viewer.
QtObject {
    readonly property string supportedFormats: qsTr("Supported input formats: %1")
                                                   .arg("JPEG, JPG, PNG, Webp, HEIC, PDF, HEIF, BMP, JFIF, RAW, gif, ico, svg, eps\n")
                                               + qsTr("Supported output formats: %1").arg("JPEG, PNG, Webp, HEIC, PDF")

    function errorText(error) {
        switch (error) {
        case MediaItemViewModel.InvalidInputError: return qsTr("Can't access the input file")
        case MediaItemViewModel.InvalidOutputError: return qsTr("Can't access the output file")
        case MediaItemViewModel.ImposibleConvertToPdf: return qsTr("Image to PDF conversion is not supported")
        case MediaItemViewModel.ImposibleConvertFromPdf: return qsTr("PDF to image conversion is not supported")
        case MediaItemViewModel.InvalidFormatError: return qsTr("Unsupported input format")
        case MediaItemViewModel.InvalidOutputFolderError:
            return qsTr("Can't access the output folder. Please check the Preferences")
        case MediaItemViewModel.CompressError: return qsTr("Impossible to compress to the selected size")
        case MediaItemViewModel.LosslessIsNotSupportedError: return qsTr("Format does not support lossless compression")
        case MediaItemViewModel.FileSizeIsNotSupportedError: return qsTr("Format does not support file size compression")
        case MediaItemViewModel.FileTooLargeError: return qsTr("The file is too large to compress")
        default: return qsTr("Unknown error")
        }
    }

    function savingsText(savings) {
        return qsTr("%n% of space saved", "", savings)
    }

    // "PNG 1.2 MB → JPEG" and what the state adds.
    function rowDescription(item) {
        if (!item)
            return ""
        // An input that was gone when added was never read: no formats or
        // sizes to tell, only what went wrong. A pasted image has no input
        // extension, so no blank before its size.
        if (item.state === MediaItemViewModel.ErrorState && item.inputExtension === ""
                && item.outputExtension === "")
            return errorText(item.error)
        const head = [item.inputExtension.toUpperCase(), item.inputSize].filter(Boolean).join(" ") + " → "
                     + item.outputExtension.toUpperCase()
        switch (item.state) {
        case MediaItemViewModel.InitState:
        case MediaItemViewModel.CompressState:
            //: State of a row while its file is compressed; follows "PNG 1.2 MB → JPEG ·", so lower case
            return head + " · " + qsTr("compressing")
        case MediaItemViewModel.DoneState:
            return head + " " + item.outputSize + (item.savings > 0 ? " · " + savingsText(item.savings) : "")
        case MediaItemViewModel.WarningState:
            return head + " " + item.outputSize + " · "
                   + qsTr("Suboptimal result. Try using different compression settings")
        default:
            return head + " · " + errorText(item.error)
        }
    }

    // The viewer's line: the same facts, joined with blanks.
    function viewerDescription(item) {
        if (!item)
            return ""
        const parts = [item.inputExtension.toUpperCase(), item.inputSize, "→",
                       item.outputExtension.toUpperCase(), item.outputSize]
        if (item.savings > 0)
            parts.push("· " + savingsText(item.savings))
        return parts.join(" ")
    }
}
