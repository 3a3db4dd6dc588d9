#pragma once

// The file formats the view models speak of: input extensions and the labels
// of the toolbar's output-format list map onto one small enumeration.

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

// The translated label "Same as Input".
QString sameAsInputStr();

// The format a suffix (without its dot) or a list label names, ignoring
// letter case; Undefined for anything else.
FileFormat asFileFormat(const QString& text);

// The engine's image format number (JPEG 0, PNG 1, WebP 2, HEIF 3), or
// noImageFormat. SameAsInput takes the format of inputExtension.
inline constexpr int noImageFormat = 4;
int asSdkImageFromat(FileFormat format, const QString& inputExtension);

}  // namespace ViewModel
