#pragma once

// Crash reporting. This platform captures and sends nothing; what works is the
// user's consent to sending crash attachments, kept in the settings store.

#include <memory>
#include <vector>

#include <QString>

#include <base/SafeSingleton.h>

namespace marlo::http {
class HttpRequestsPool;
}

namespace Base {

class CrashDump : public SafeSingleton<CrashDump> {
    Q_OBJECT
    Q_PROPERTY(Base::CrashDump::SendAttachments sendCrashAttachments READ canSendCrashAttachments
                   WRITE setSendCrashAttachments NOTIFY sendCrashAttachmentsChanged)
    Q_PROPERTY(int numberOfCrashes READ numberOfCrashes CONSTANT)

public:
    enum SendAttachments { Uninitialized = 0, Send = 1, DoNotSend = 2 };
    Q_ENUM(SendAttachments)

    // Accepted and ignored: nothing is captured here.
    static void init(const QString& databaseFolder, const QString& serverUrl, const std::vector<QString>& attachments);
    static void updateSettings(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool, const QString& settingsUrl);

    static int numberOfCrashes();
    static SendAttachments canSendCrashAttachments();
    // Uninitialized stores nothing (an earlier answer stays) but is still
    // announced.
    static void setSendCrashAttachments(SendAttachments value);

signals:
    void sendCrashAttachmentsChanged();

protected:
    CrashDump() = default;
};

}  // namespace Base
