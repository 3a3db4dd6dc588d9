#include <VexoImageCompressor/AdvancedCompressingSettings.h>

#include <cmath>
#include <cstdint>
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

constexpr int defaultUnitIndex = 3;  // "%"

// Translated at each use: the language may change while the program runs.
QString autoText()
{
    //: Optimization mode of the tool bar: the settings of the preferences' Auto Optimization page. Short.
    return QObject::tr("Auto");
}

QString losslessText()
{
    //: Optimization mode of the tool bar: compression without loss of quality. Short.
    return QObject::tr("Lossless");
}

QString fileSizeText()
{
    //: Optimization mode of the tool bar: compress to a target size given beside it. Short.
    return QObject::tr("File Size");
}

// A size above 0 that arithmetic can carry.
bool acceptableSize(double size)
{
    return std::isfinite(size) && size > 0;
}

// size x factor cut to a whole number of bytes, within what 64 bits hold.
double wholeBytes(double size, double factor)
{
    const double bytes = size * factor;
    constexpr double limit = static_cast<double>(std::numeric_limits<std::uint64_t>::max());
    if (!(bytes < limit))
        return limit;
    return static_cast<double>(static_cast<std::uint64_t>(bytes));
}

}  // namespace

AdvancedCompressingSettings::AdvancedCompressingSettings()
{
    QSettings settings;

    m_extensionTypeList = std::make_unique<Gui::ListModelWithIndex>(QStringList{
        sameAsInputStr(), QStringLiteral("PNG"), QStringLiteral("JPEG"), QStringLiteral("WebP"),
        QStringLiteral("HEIC"), QStringLiteral("PDF")});
    connect(m_extensionTypeList.get(), &Gui::ListModelWithIndex::indexChanged, this,
            &AdvancedCompressingSettings::onExtensionTypeChanged);
    m_extensionTypeList->setIndex(settings.value(extensionTypeKey, 0).toInt());

    // The stored mode is taken as it is, not checked against the format.
    m_optimizationList = std::make_unique<Gui::ListModelWithIndex>(
        QStringList{autoText(), losslessText(), fileSizeText()});
    connect(m_optimizationList.get(), &Gui::ListModelWithIndex::indexChanged, this,
            &AdvancedCompressingSettings::onOptimizationChanged);
    m_optimizationList->setIndex(settings.value(optimizationKey, 0).toInt());

    m_unitList = std::make_unique<Gui::ListModelWithIndex>(
        QStringList{QStringLiteral("B"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("%")});
    connect(m_unitList.get(), &Gui::ListModelWithIndex::indexChanged, this,
            &AdvancedCompressingSettings::onUnitChanged);
    m_unitList->setIndex(settings.value(unitSizeKey, defaultUnitIndex).toInt());

    // A stored size that the setter would refuse reads as the initial one.
    bool sizeIsNumber = false;
    const double storedSize = settings.value(fileSizeKey, m_fileSize).toDouble(&sizeIsNumber);
    const double size = sizeIsNumber && acceptableSize(storedSize) ? storedSize : m_fileSize;
    m_fileSizePercent = static_cast<int>(settings.value(fileSizePercentKey, m_fileSizePercent).toDouble());
    setFileSize(size);
}

AdvancedCompressingSettings::~AdvancedCompressingSettings()
{
    m_unitList.reset();
    m_optimizationList.reset();
    m_extensionTypeList.reset();
}

QString AdvancedCompressingSettings::outputExtension() const
{
    return m_extensionTypeList->value().toString();
}

FileFormat AdvancedCompressingSettings::outputFormat() const
{
    return asFileFormat(outputExtension());
}

QString AdvancedCompressingSettings::optimizationValue() const
{
    return m_optimizationList ? m_optimizationList->value().toString() : QString();
}

bool AdvancedCompressingSettings::autoOptimizationEnabled() const
{
    return optimizationValue() == autoText();
}

bool AdvancedCompressingSettings::isLosslessOptimization() const
{
    return optimizationValue() == losslessText();
}

bool AdvancedCompressingSettings::fileSizeOptimizationEnabled() const
{
    return optimizationValue() == fileSizeText();
}

QString AdvancedCompressingSettings::unitValue() const
{
    return m_unitList ? m_unitList->value().toString() : QString();
}

bool AdvancedCompressingSettings::sizeInPercentage() const
{
    return unitValue() == QLatin1String("%");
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
    if (!acceptableSize(size))
        return;
    QSettings().setValue(fileSizeKey, size);
    m_fileSize = size;
    setFileSizeInByte(m_fileSize);
    emit fileSizeChanged();
}

int AdvancedCompressingSettings::fileSizePercent() const
{
    return m_fileSizePercent;
}

void AdvancedCompressingSettings::setFileSizePercent(int percent)
{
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
    const QString unit = unitValue();
    if (unit == QLatin1String("B"))
        m_fileSizeInByte = size;
    else if (unit == QLatin1String("KB"))
        m_fileSizeInByte = wholeBytes(size, 1024.0);
    else if (unit == QLatin1String("MB"))
        m_fileSizeInByte = wholeBytes(size, 1024.0 * 1024.0);
}

bool AdvancedCompressingSettings::losslessCompressionAvailable() const
{
    const FileFormat format = outputFormat();
    return format != Jpeg && format != Pdf;
}

bool AdvancedCompressingSettings::fileSizeCompressionAvailable() const
{
    return outputFormat() != Pdf;
}

QList<int> AdvancedCompressingSettings::disabledOptimizationIndexes() const
{
    QList<int> disabled;
    if (!m_optimizationList)
        return disabled;
    const QStringList modes = m_optimizationList->list();
    for (int i = 0; i < modes.size(); ++i) {
        if (modes[i] == losslessText()) {
            if (!losslessCompressionAvailable())
                disabled << i;
        } else if (modes[i] == fileSizeText() && !fileSizeCompressionAvailable()) {
            disabled << i;
        }
    }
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
    if (outputFormat() == Undefined) {
        // No such format yet: say so, count the wish, and go back to the
        // stored choice.
        const QString label = outputExtension();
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

        m_extensionTypeList->setIndex(QSettings().value(extensionTypeKey, 0).toInt());
        return;
    }

    emit extensionTypeChanged();
    if (m_optimizationList
        && ((isLosslessOptimization() && !losslessCompressionAvailable())
            || (fileSizeOptimizationEnabled() && !fileSizeCompressionAvailable()))) {
        m_optimizationList->setIndex(m_optimizationList->list().indexOf(autoText()));
    }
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
    setFileSizeInByte(m_fileSize);
    emit fileSizeChanged();
}

}  // namespace ViewModel
