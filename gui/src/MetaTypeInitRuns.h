#pragma once

// How often each registration routine of the toolkit really ran in this
// process; tests watch these.

namespace Gui::detail {

int metaTypeRoutineRuns();
int qmlMetaTypeRoutineRuns();

}  // namespace Gui::detail
