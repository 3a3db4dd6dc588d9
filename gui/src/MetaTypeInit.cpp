#include <gui/MetaTypeInit.h>

#include <atomic>

#include <QCoreApplication>
#include <QMetaType>

#include <base/MetaTypeInit.h>

#include <gui/About.h>
#include <gui/ComboBoxItemData.h>
#include <gui/Filter.h>
#include <gui/ListModelWithIndex.h>
#include <gui/RangeModel.h>
#include <gui/SortFilterModel.h>
#include <gui/Sorter.h>
#include <gui/Translator.h>

#include "MetaTypeInitRuns.h"

namespace Gui {

namespace {

int s_runs = 0;

// For a pointer to a Qt object class, Qt first registers the class's own
// name ("Gui::SwitchFilter*") and then adds the given name as an alias of it.
// Registering again (a new application object) finds both and adds nothing.
void registerMetaTypes()
{
    ++s_runs;
    qRegisterMetaType<About>("Gui::About");
    qRegisterMetaType<AdvancedFilters*>("AdvancedFilters *");
    qRegisterMetaType<BasicFilters*>("BasicFilters *");
    qRegisterMetaType<SwitchFilter*>("Gui::Filter *");
    qRegisterMetaType<FilterDescription>("Gui::FilterDescription");
    qRegisterMetaType<ListModelWithIndex*>("Gui::ListModelWithIndex *");
    qRegisterMetaType<RangeModel*>("Gui::RangeSliderModel");
    qRegisterMetaType<SliderModel*>("Gui::SliderModel *");
    qRegisterMetaType<Sorter*>("Gui::Sorter *");
    qRegisterMetaType<SortFilterModel*>("Gui::SortFilterModel *");
    qRegisterMetaType<Translator*>("Gui::Translator *");
    // The name and the conversion to the entry's label.
    ComboBoxItemData::registerMetaType();
}

}  // namespace

MetaTypeInit::MetaTypeInit()
{
    static std::atomic<bool> scheduled{false};
    if (!scheduled.exchange(true))
        qAddPreRoutine(registerMetaTypes);
}

static const Base::MetaTypeInit s_baseMetaTypes;
static const MetaTypeInit s_guiMetaTypes;

namespace detail {

int metaTypeRoutineRuns()
{
    return s_runs;
}

}  // namespace detail

}  // namespace Gui
