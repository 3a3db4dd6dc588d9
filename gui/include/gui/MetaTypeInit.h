#pragma once

// Makes the toolkit's value types and object pointers known to Qt's type
// system under the names QML and queued calls use. Hold a static instance in
// every unit that needs them; only the first instance in the process
// schedules the registration, which runs when the application object is
// constructed (at once if it already exists).
//
//   static const Gui::MetaTypeInit s_guiMetaTypes;

namespace Gui {

class MetaTypeInit {
public:
    MetaTypeInit();
};

}  // namespace Gui
