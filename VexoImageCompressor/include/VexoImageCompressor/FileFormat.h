#pragma once

// The file formats the view models speak of: input extensions map onto one
// small enumeration, and each output format has its extension.

#include <QString>

namespace ViewModel {

// Stored as an int; the per-format tables are ordered by these values.
enum FileFormat : int {
    SameAsInput = 0,  // a toolbar choice only, never an input's format
    Png = 1,
    Jpeg = 2,
    WebP = 3,
    Heic = 4,
    Pdf = 5,
    Undefined = 6,
};

// The translated label "Same as Input", only ever shown.
QString sameAsInputStr();

// The format a suffix (without its dot) names, ignoring letter case;
// Undefined for anything else. No text names SameAsInput.
FileFormat asFileFormat(const QString& text);

// The lower-case extension an output of that format is written with; empty
// for SameAsInput and Undefined, which name no format of their own.
QString extensionOf(FileFormat format);

// The engine's image format number (JPEG 0, PNG 1, WebP 2, HEIF 3), or
// noImageFormat. SameAsInput takes the format of inputExtension.
inline constexpr int noImageFormat = 4;
int asSdkImageFromat(FileFormat format, const QString& inputExtension);

}  // namespace ViewModel
