#pragma once

// A/B groups: a 32-bit user number, kept across runs, falls into one group of
// each experiment by where it lies in the 32-bit range.

#include <cstdint>
#include <optional>

#include <QHash>
#include <QList>
#include <QString>

#include <base/SafeSingleton.h>

namespace Feedback {

struct Group {
    QString name;
    int percentage = 0;
};

using Experiments = QHash<QString, QList<Group>>;

class ABExperiment {
public:
    virtual ~ABExperiment() = default;
    virtual QString name() const = 0;
};

struct ABExperimentRegistrator {
    // Copied by every new ABTesting.
    static Experiments& staticExperiments();
};

class ABTesting : public Base::SafeSingletonWithArgs<ABTesting> {
public:
    ~ABTesting() override;

    // False for an empty list or percentages not adding up to 100.
    static bool addExperiment(const QString& name, const QList<Group>& groups);
    static void removeExperiment(const QString& name);
    // -1 / empty for an experiment that is not known or has no groups.
    static int group(const QString& name);
    static QString groupName(const QString& name);
    static QString groupName(const ABExperiment* experiment);

    std::uint32_t userNumber() const { return m_user; }

    // The group of user among groups; -1 when there are none.
    static int groupOf(std::uint32_t user, const QList<Group>& groups);

protected:
    explicit ABTesting(std::optional<std::uint32_t> user = std::nullopt);

private:
    std::uint32_t m_user = 0;
    Experiments m_experiments;
};

}  // namespace Feedback
