/*
 * Assigns this installation a 32-bit user number and places it in a group of each registered
 * experiment according to the groups' percentage shares. The number is kept in QSettings, so a
 * user keeps the same groups across runs. The instance starts with a copy of the shared static
 * experiment table and can add or remove experiments later.
 */
#include <feedback/ABTesting.h>

#include <algorithm>
#include <random>

#include <QSettings>

namespace Feedback {

namespace {
const char idKey[] = "AB Tesing/id";
const char versionKey[] = "AB Tesing/Version";
}  // namespace

Experiments& ABExperimentRegistrator::staticExperiments()
{
    static Experiments experiments;
    return experiments;
}

ABTesting::ABTesting(std::optional<std::uint32_t> user)
    : m_experiments(ABExperimentRegistrator::staticExperiments())
{
    // An explicit user number skips the settings entirely, so nothing is read or written.
    if (user) {
        m_user = *user;
        return;
    }
    QSettings settings;
    // The stored number is reused only when both keys are present; otherwise a fresh number is
    // drawn over the full 32-bit range and saved.
    if (settings.contains(versionKey) && settings.contains(idKey)) {
        m_user = settings.value(idKey, 0u).toUInt();
    } else {
        std::random_device device;
        std::mt19937 engine(device());
        m_user = std::uniform_int_distribution<std::uint32_t>(0, 4294967295u)(engine);
        settings.setValue(idKey, m_user);
    }
    settings.setValue(versionKey, 1);
}

ABTesting::~ABTesting() = default;

bool ABTesting::addExperiment(const QString& name, const QList<Group>& groups)
{
    if (groups.isEmpty())
        return false;
    int total = 0;
    for (const Group& g : groups)
        total += g.percentage;
    if (total != 100)
        return false;
    if (ABTesting* self = instance()) {
        self->m_experiments.insert(name, groups);
        return true;
    }
    return false;
}

void ABTesting::removeExperiment(const QString& name)
{
    if (ABTesting* self = instance())
        self->m_experiments.remove(name);
}

// Splits 0..4294967295 into consecutive bands, and the last group always ends at the maximum. With
// shares 50 and 50, the first band ends at 2147483647 (2147483647.5 truncated), so user 2147483648
// falls in group 1. A value on a boundary belongs to the earlier group because that group is
// checked first. An empty list gives -1.
int ABTesting::groupOf(std::uint32_t user, const QList<Group>& groups)
{
    std::uint32_t lower = 0;
    for (int i = 0; i < groups.size(); ++i) {
        std::uint32_t upper = 4294967295u;
        if (i + 1 < groups.size()) {
            // Registered tables are not validated: a share outside 0..100
            // must not leave the 32-bit range before the conversion.
            const double bound = groups[i].percentage / 100.0 * 4294967295.0 + lower;
            upper = static_cast<std::uint32_t>(std::clamp(bound, 0.0, 4294967295.0));
        }
        if (lower <= user && user <= upper)
            return i;
        lower = upper;
    }
    return -1;
}

int ABTesting::group(const QString& name)
{
    ABTesting* self = instance();
    if (!self)
        return -1;
    const auto it = self->m_experiments.constFind(name);
    if (it == self->m_experiments.constEnd())
        return -1;
    return groupOf(self->m_user, *it);
}

QString ABTesting::groupName(const QString& name)
{
    const int index = group(name);
    if (index < 0)
        return {};
    // group() returns a non-negative index only when the instance and the experiment both exist,
    // so this second lookup finds them.
    return instance()->m_experiments.value(name).at(index).name;
}

QString ABTesting::groupName(const ABExperiment* experiment)
{
    return experiment ? groupName(experiment->name()) : QString();
}

}  // namespace Feedback
