/*
 * Keeps only the user's consent to send crash attachments, stored in QSettings. init,
 * updateSettings and the crash count do nothing here.
 */
#include <base/CrashDump.h>

#include <QSettings>

namespace Base {

namespace {
const QString consentKey = QStringLiteral("Crash/SendCrashAttachments");
}

void CrashDump::init(const QString&, const QString&, const std::vector<QString>&) {}

void CrashDump::updateSettings(const std::shared_ptr<marlo::http::HttpRequestsPool>&, const QString&) {}

int CrashDump::numberOfCrashes()
{
    return 0;
}

CrashDump::SendAttachments CrashDump::canSendCrashAttachments()
{
    const QSettings settings;
    // A key that was never written reads as Uninitialized, which is distinct from an explicit no.
    if (!settings.contains(consentKey))
        return Uninitialized;
    return settings.value(consentKey).toBool() ? Send : DoNotSend;
}

void CrashDump::setSendCrashAttachments(SendAttachments value)
{
    if (value == canSendCrashAttachments())
        return;
    // Uninitialized is never stored, so any earlier answer stays in the settings.
    if (value != Uninitialized)
        QSettings().setValue(consentKey, value == Send);
    if (CrashDump* dump = instance())
        emit dump->sendCrashAttachmentsChanged();
}

}  // namespace Base
