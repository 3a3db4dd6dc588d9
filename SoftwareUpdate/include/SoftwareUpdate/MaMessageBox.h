#pragma once

// The update's modal message box: "OK" alone, or an action button beside
// "Close".

#include <QString>

namespace SoftwareUpdate {

class MaMessageBox {
public:
    MaMessageBox() = delete;

    // Blocks in a nested event loop until the box is closed. The index of the
    // pressed button: 0 for the action button or "OK", 1 for "Close"; -1
    // for anything else.
    static int showMessage(const QString& text, const QString& informativeText, const QString& actionTitle);
};

}  // namespace SoftwareUpdate
