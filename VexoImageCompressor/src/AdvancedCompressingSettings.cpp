/*
 * Holds the toolbar's compression choices: output format, optimization mode, size unit, target
 * size and target percentage, each read from QSettings under the ToolBarSettings keys and written
 * back when it changes. Three index lists drive these choices. Each list's indexChanged is
 * connected before its stored index is set, so a restored index can go through the same handler as
 * a user's pick. The byte target is derived from the size and the current unit, and is recomputed
 * when either of them changes. An output format outside the list is refused with a notice, and a
 * format that cannot take the current mode sends the mode back to Auto.
 */
#include <VexoImageCompressor/AdvancedCompressingSettings.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

#include <QSettings>

#include <feedback/Analytics.h>
#include <gui/ListModelWithIndex.h>
#include <marlo/MakeSharedHelper.h>
#include <notification/Center.h>
#include <notification/Notification.h>

namespace ViewModel {

namespace {

const QString extensionTypeKey = QStringLiteral("ToolBarSettings/extensionType");
const QString optimizationKey = QStringLiteral("ToolBarSettings/optimization");
const QString unitSizeKey = QStringLiteral("ToolBarSettings/unitSize");
const QString fileSizeKey = QStringLiteral("ToolBarSettings/fileSize");
const QString fileSizePercentKey = QStringLiteral("ToolBarSettings/fileSizePercent");

using Optimization = AdvancedCompressingSettings::Optimization;
using SizeUnit = AdvancedCompressingSettings::SizeUnit;

// The output format list's entries, in their order.
constexpr FileFormat outputFormats[] = {SameAsInput, Png, Jpeg, WebP, Heic, Pdf};
constexpr int optimizationCount = 3;
constexpr int unitCount = 4;

// The entry at a list's index, or -1 when none is current.
int currentEntry(const std::unique_ptr<Gui::ListModelWithIndex>& list, int count)
{
    // A missing list or an index outside [0, count) gives -1. For example, index 6 of the six
    // output formats gives -1.
    const int index = list ? list->index() : -1;
    return index >= 0 && index < count ? index : -1;
}

// A size above 0 that arithmetic can carry.
bool acceptableSize(double size)
{
    // NaN and infinities fail the first test, and zero and negative sizes fail the second.
    return std::isfinite(size) && size > 0;
}

// size x factor cut to a whole number of bytes, within what 64 bits hold.
double wholeBytes(double size, double factor)
{
    const double bytes = size * factor;
    constexpr double limit = static_cast<double>(std::numeric_limits<std::uint64_t>::max());
    // Casting a double at or above 2^64 to uint64 is undefined. This check also catches a product
    // that overflowed to infinity, so such values return the limit itself.
    if (!(bytes < limit))
        return limit;
    // The fraction is dropped: 2.7 KB is 2764.8 bytes, which becomes 2764.
    return static_cast<double>(static_cast<std::uint64_t>(bytes));
}

}  // namespace

AdvancedCompressingSettings::AdvancedCompressingSettings()
{
    QSettings settings;

    // In the order of outputFormats.
    m_extensionTypeList = std::make_unique<Gui::ListModelWithIndex>(QStringList{
        sameAsInputStr(), QStringLiteral("PNG"), QStringLiteral("JPEG"), QStringLiteral("WebP"),
        QStringLiteral("HEIC"), QStringLiteral("PDF")});
    connect(m_extensionTypeList.get(), &Gui::ListModelWithIndex::indexChanged, this,
            &AdvancedCompressingSettings::onExtensionTypeChanged);
    // If this signals, onExtensionTypeChanged runs while m_optimizationList is still null, so its
    // mode fallback is skipped during construction.
    m_extensionTypeList->setIndex(settings.value(extensionTypeKey, 0).toInt());

    // The stored mode is taken as it is, not checked against the format.
    m_optimizationList = std::make_unique<Gui::ListModelWithIndex>(QStringList{
        //: Optimization mode of the tool bar: the settings of the preferences' Auto Optimization page. Short.
        QObject::tr("Auto"),
        //: Optimization mode of the tool bar: compression without loss of quality. Short.
        QObject::tr("Lossless"),
        //: Optimization mode of the tool bar: compress to a target size given beside it. Short.
        QObject::tr("File Size")});
    connect(m_optimizationList.get(), &Gui::ListModelWithIndex::indexChanged, this,
            &AdvancedCompressingSettings::onOptimizationChanged);
    m_optimizationList->setIndex(settings.value(optimizationKey, 0).toInt());

    m_unitList = std::make_unique<Gui::ListModelWithIndex>(
        QStringList{QStringLiteral("B"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("%")});
    connect(m_unitList.get(), &Gui::ListModelWithIndex::indexChanged, this,
            &AdvancedCompressingSettings::onUnitChanged);
    // When nothing is stored, the target is a percentage.
    m_unitList->setIndex(settings.value(unitSizeKey, static_cast<int>(SizeUnit::Percent)).toInt());

    // A stored size that the setter would refuse reads as the initial one.
    bool sizeIsNumber = false;
    const double storedSize = settings.value(fileSizeKey, m_fileSize).toDouble(&sizeIsNumber);
    const double size = sizeIsNumber && acceptableSize(storedSize) ? storedSize : m_fileSize;
    // The stored percentage is truncated toward zero (37.9 becomes 37) and is not range-checked.
    m_fileSizePercent = static_cast<int>(settings.value(fileSizePercentKey, m_fileSizePercent).toDouble());
    // This runs after the unit list is restored, so the byte target is computed with the stored
    // unit. setFileSize also writes the size back.
    setFileSize(size);
}

AdvancedCompressingSettings::~AdvancedCompressingSettings()
{
    m_unitList.reset();
    m_optimizationList.reset();
    m_extensionTypeList.reset();
}

FileFormat AdvancedCompressingSettings::outputFormat() const
{
    // Index 3 gives WebP, while -1 or 6 gives Undefined.
    const int entry = currentEntry(m_extensionTypeList, static_cast<int>(std::size(outputFormats)));
    return entry < 0 ? Undefined : outputFormats[entry];
}

AdvancedCompressingSettings::Optimization AdvancedCompressingSettings::optimization() const
{
    return static_cast<Optimization>(currentEntry(m_optimizationList, optimizationCount));
}

AdvancedCompressingSettings::SizeUnit AdvancedCompressingSettings::sizeUnit() const
{
    return static_cast<SizeUnit>(currentEntry(m_unitList, unitCount));
}

bool AdvancedCompressingSettings::autoOptimizationEnabled() const
{
    return optimization() == Optimization::Auto;
}

bool AdvancedCompressingSettings::isLosslessOptimization() const
{
    return optimization() == Optimization::Lossless;
}

bool AdvancedCompressingSettings::fileSizeOptimizationEnabled() const
{
    return optimization() == Optimization::FileSize;
}

bool AdvancedCompressingSettings::sizeInPercentage() const
{
    return sizeUnit() == SizeUnit::Percent;
}

bool AdvancedCompressingSettings::sizeInBytes() const
{
    return !sizeInPercentage();
}

double AdvancedCompressingSettings::fileSize() const
{
    return m_fileSize;
}

void AdvancedCompressingSettings::setFileSize(double size)
{
    // A refused size changes nothing: neither the store, the fields nor the signal.
    if (!acceptableSize(size))
        return;
    QSettings().setValue(fileSizeKey, size);
    m_fileSize = size;
    // The byte target is converted with the unit that is current now.
    setFileSizeInByte(m_fileSize);
    emit fileSizeChanged();
}

int AdvancedCompressingSettings::fileSizePercent() const
{
    return m_fileSizePercent;
}

void AdvancedCompressingSettings::setFileSizePercent(int percent)
{
    // Any int is stored and kept, with no check on its range.
    QSettings().setValue(fileSizePercentKey, percent);
    m_fileSizePercent = percent;
    emit fileSizeChanged();
}

double AdvancedCompressingSettings::fileSizeInByte() const
{
    return m_fileSizeInByte;
}

void AdvancedCompressingSettings::setFileSizeInByte(double size)
{
    // Percent, and an unset unit (-1), fall to the default branch and leave the byte target as it
    // was.
    switch (sizeUnit()) {
    case SizeUnit::Bytes:
        m_fileSizeInByte = size;
        break;
    case SizeUnit::Kilobytes:
        m_fileSizeInByte = wholeBytes(size, 1024.0);
        break;
    case SizeUnit::Megabytes:
        m_fileSizeInByte = wholeBytes(size, 1024.0 * 1024.0);
        break;
    default:
        break;
    }
}

bool AdvancedCompressingSettings::losslessCompressionAvailable() const
{
    const FileFormat format = outputFormat();
    // JPEG and PDF have no lossless mode. Undefined counts as allowing it.
    return format != Jpeg && format != Pdf;
}

bool AdvancedCompressingSettings::fileSizeCompressionAvailable() const
{
    return outputFormat() != Pdf;
}

QList<int> AdvancedCompressingSettings::disabledOptimizationIndexes() const
{
    // Lists the optimization list's positions of the modes the current format cannot take. PDF
    // disables Lossless and File Size, JPEG disables Lossless only, and the list stays empty until
    // the optimization list exists.
    QList<int> disabled;
    if (!m_optimizationList)
        return disabled;
    if (!losslessCompressionAvailable())
        disabled << static_cast<int>(Optimization::Lossless);
    if (!fileSizeCompressionAvailable())
        disabled << static_cast<int>(Optimization::FileSize);
    return disabled;
}

Gui::ListModelWithIndex* AdvancedCompressingSettings::extensionTypeList() const
{
    return m_extensionTypeList.get();
}

Gui::ListModelWithIndex* AdvancedCompressingSettings::optimizationList() const
{
    return m_optimizationList.get();
}

Gui::ListModelWithIndex* AdvancedCompressingSettings::unitList() const
{
    return m_unitList.get();
}

void AdvancedCompressingSettings::onExtensionTypeChanged()
{
    // Undefined arises only from an index outside the six entries.
    if (outputFormat() == Undefined) {
        // No such format yet: say so, count the wish, and go back to the
        // stored choice.
        const QString label = m_extensionTypeList->value().toString();
        Feedback::Analytics::addEvent(QStringLiteral("ExtensionType"), QStringLiteral("Selection"), label,
                                      std::nullopt, QVariantMap(), true);

        Notification::Params params;
        params.type = Notification::NotificationType::Information;
        params.title = QObject::tr("Coming Soon");
        params.description = QObject::tr("Sorry, we don't support %1 yet but we will add it in the future.").arg(label);
        params.pinned = false;
        params.duration = 10;
        params.preserved = true;
        const QSharedPointer<Notification::Notification> notification =
            QSharedPointer<MakeSharedHelper<Notification::Notification>>::create(std::move(params), nullptr);
        if (Notification::Center* center = Notification::Center::instance())
            center->pushNotification(notification, QString(), QPointer<QObject>(), false);

        // Goes back to the stored index, which defaults to 0, Same as Input. The refused index is
        // never stored.
        m_extensionTypeList->setIndex(QSettings().value(extensionTypeKey, 0).toInt());
        return;
    }

    emit extensionTypeChanged();
    // The null check matters while the constructor restores the format, before the optimization
    // list is made.
    if (m_optimizationList
        && ((isLosslessOptimization() && !losslessCompressionAvailable())
            || (fileSizeOptimizationEnabled() && !fileSizeCompressionAvailable()))) {
        // For example, choosing PDF while File Size is selected moves the mode back to Auto.
        m_optimizationList->setIndex(static_cast<int>(Optimization::Auto));
    }
    // This is written after the fallback, so only a format in the list reaches the store.
    QSettings().setValue(extensionTypeKey, m_extensionTypeList->index());
}

void AdvancedCompressingSettings::onOptimizationChanged()
{
    QSettings().setValue(optimizationKey, m_optimizationList->index());
    emit optimizationChanged();
}

void AdvancedCompressingSettings::onUnitChanged()
{
    QSettings().setValue(unitSizeKey, m_unitList->index());
    // The same number is reinterpreted in the new unit: 500 in KB is 512000 bytes, and switching
    // to B makes it 500 bytes.
    setFileSizeInByte(m_fileSize);
    emit fileSizeChanged();
}

}  // namespace ViewModel
