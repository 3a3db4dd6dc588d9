#pragma once

// Makes the value and enumeration types of the platform services known to
// Qt's type system, so they travel in queued signals and QVariants. Hold a
// static instance in every unit that needs them; the first instance in the
// process schedules the registration for the application object's
// construction (at once if it already exists).
//
//   static const Base::MetaTypeInit s_baseMetaTypes;

namespace Base {

class MetaTypeInit {
public:
    MetaTypeInit();
};

}  // namespace Base
