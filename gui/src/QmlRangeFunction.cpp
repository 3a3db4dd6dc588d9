#include <gui/QmlRangeFunction.h>

#include <cmath>
#include <limits>

namespace Gui::Qml {

namespace {

// Values closer than the machine epsilon count as unchanged.
bool changes(double stored, double value)
{
    return std::abs(value - stored) >= std::numeric_limits<double>::epsilon();
}

}  // namespace

RangeFunction::RangeFunction(QObject* parent)
    : QObject(parent)
{
}

LinearFunc::LinearFunc(double a, double b)
    : m_a(a)
    , m_b(b)
{
}

double LinearFunc::map(double x) const
{
    return x * (m_b - m_a) / 100 + m_a;
}

double LinearFunc::reverse(double y) const
{
    return (y - m_a) * 100 / (m_b - m_a);
}

void LinearFunc::setA(double a)
{
    if (!changes(m_a, a))
        return;
    m_a = a;
    emit aChanged();
}

void LinearFunc::setB(double b)
{
    if (!changes(m_b, b))
        return;
    m_b = b;
    emit bChanged();
}

SlowGrowthHyperbole::SlowGrowthHyperbole(double a, double b, double c, QObject* parent)
    : RangeFunction(parent)
    , m_a(a)
    , m_b(b)
    , m_c(c)
{
    recompute();
}

// M and N put the curve through (0, a) and (100, b); the form of each
// expression is kept as is, so results match to the last bit.
void SlowGrowthHyperbole::recompute()
{
    const double a = m_a;
    const double b = m_b;
    const double c = m_c;
    const double s = std::sqrt(1 / c + 25);
    m_m = 10 * (b - a) / (c * ((b - a) * s + 5 * a - 5 * b));
    m_n = (5 * a - s * (b - a) + 5 * b) / 10;
}

double SlowGrowthHyperbole::map(double x) const
{
    return (m_b - m_a) / ((m_m - x) * m_c) + m_n;
}

double SlowGrowthHyperbole::reverse(double y) const
{
    return m_m - (m_b - m_a) / ((y - m_n) * m_c);
}

void SlowGrowthHyperbole::setA(double a)
{
    if (!changes(m_a, a))
        return;
    m_a = a;
    emit aChanged();
    recompute();
}

void SlowGrowthHyperbole::setB(double b)
{
    if (!changes(m_b, b))
        return;
    m_b = b;
    emit bChanged();
    recompute();
}

void SlowGrowthHyperbole::setC(double c)
{
    if (!changes(m_c, c))
        return;
    m_c = c;
    emit cChanged();
    recompute();
}

}  // namespace Gui::Qml
