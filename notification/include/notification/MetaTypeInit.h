#pragma once

// Registers the QML module "marlo.notification" 1.0 (the singleton Center,
// the enumeration holder NotificationType, the two filters) and pulls in the
// resource with its qmldir, List.qml and FullList.qml. Engines find the
// module under the import path MetaTypeInit::importPath. Only the first
// instance in the process schedules the registration, which runs when the
// application object is made (at once when it already exists).
//
//   static const Notification::MetaTypeInit s_notificationQml;
//   engine.addImportPath(Notification::MetaTypeInit::importPath);

namespace Notification {

class MetaTypeInit {
public:
    MetaTypeInit();

    static constexpr const char* importPath = "qrc:/notification/Gui";
};

}  // namespace Notification
