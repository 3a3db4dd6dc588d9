#pragma once

// How often each registration routine really ran in this process. A routine
// scheduled twice would run twice; tests watch these.

namespace Base::detail {

int metaTypeRoutineRuns();
int qmlMetaTypeRoutineRuns();

}  // namespace Base::detail
