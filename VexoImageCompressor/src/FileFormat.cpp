/*
 * Maps between the output format the user chooses, file extensions and the compression engine's
 * format numbers. asFileFormat reads a format name case-insensitively, extensionOf gives the
 * lower-case extension written for an output, and asSdkImageFromat turns a choice into the
 * engine's number. SameAsInput is resolved through the input file's extension first.
 */
#include <VexoImageCompressor/FileFormat.h>

#include <QObject>

#include <marlo/compressor/ImageCompressor.h>

namespace ViewModel {

namespace {

bool equalCaseInsensitive(const QString& text, const char* name)
{
    return text.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0;
}

// The engine enum is handed out as int so callers can hold it next to noImageFormat.
int engineFormat(marlo::imagecompressor::ImageFormat format)
{
    return static_cast<int>(format);
}

}  // namespace

QString sameAsInputStr()
{
    //: Output format choice: keep the format of the input file
    return QObject::tr("Same as Input");
}

FileFormat asFileFormat(const QString& text)
{
    if (equalCaseInsensitive(text, "PNG"))
        return Png;
    // "jpg" and "jpeg" both give Jpeg, but extensionOf writes "jpeg", so an input named "a.JPG"
    // gets an output ending in "jpeg".
    if (equalCaseInsensitive(text, "JPG") || equalCaseInsensitive(text, "JPEG"))
        return Jpeg;
    if (equalCaseInsensitive(text, "WebP"))
        return WebP;
    if (equalCaseInsensitive(text, "PDF"))
        return Pdf;
    if (equalCaseInsensitive(text, "HEIC") || equalCaseInsensitive(text, "HEIF"))
        return Heic;
    return Undefined;
}

QString extensionOf(FileFormat format)
{
    switch (format) {
    case Png:
        return QStringLiteral("png");
    case Jpeg:
        return QStringLiteral("jpeg");
    case WebP:
        return QStringLiteral("webp");
    case Heic:
        return QStringLiteral("heic");
    // Pdf has an extension here, yet asSdkImageFromat has no case for it and returns
    // noImageFormat.
    case Pdf:
        return QStringLiteral("pdf");
    default:
        return QString();
    }
}

int asSdkImageFromat(FileFormat format, const QString& inputExtension)
{
    using marlo::imagecompressor::ImageFormat;
    // E.g. SameAsInput with "HEIF" gives Heic, then the engine's Heif; with "bmp" it gives
    // Undefined, then noImageFormat.
    if (format == SameAsInput)
        format = asFileFormat(inputExtension);
    switch (format) {
    case Png:
        return engineFormat(ImageFormat::Png);
    case Jpeg:
        return engineFormat(ImageFormat::Jpeg);
    case WebP:
        return engineFormat(ImageFormat::Webp);
    case Heic:
        return engineFormat(ImageFormat::Heif);
    default:
        return noImageFormat;
    }
}

}  // namespace ViewModel
