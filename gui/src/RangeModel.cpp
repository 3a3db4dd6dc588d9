/*
 * Holds a two-handle range between fixed bounds and a single-value slider, and each notifies
 * listeners only when a value moves by more than a small tolerance. RangeModel clamps each end
 * against its own bound and rounds the ends for display. It also reports whether either end has
 * left its bound, and which ends count as set. SliderModel lets its bounds move and pulls the
 * value along whenever a new bound crosses it.
 */
#include <gui/RangeModel.h>

#include <QString>

#include <algorithm>
#include <cmath>

namespace Gui {
namespace {

// Slider steps below these go unnoticed; they keep a handle from jittering.
constexpr double kWholeTolerance = 0.1;
constexpr double kDecimalTolerance = 0.001;
constexpr double kSliderTolerance = 0.1;
// An end within half a unit of its bound counts as unset in range().
constexpr double kRangeMargin = 0.5;

double twoDecimals(double value)
{
    // Rounds by formatting with two fractional digits and parsing back, e.g. 3.14159 -> "3.14" ->
    // 3.14.
    return QString::number(value, 'f', 2).toDouble();
}

}  // namespace

RangeModel::RangeModel(double min, double max, bool maxDefined, bool doublePermitted,
                       QObject* parent)
    : QObject(parent),
      m_min(min),
      m_max(max),
      m_maxDefined(maxDefined),
      m_left(min),
      m_right(max),
      m_doublePermitted(doublePermitted)
{
}

bool RangeModel::fuzzyEqual(double a, double b) const
{
    // In whole-number mode 5.05 equals 5.0, since 0.05 < 0.1; with decimals permitted only
    // differences under 0.001 vanish.
    return std::abs(a - b) < (m_doublePermitted ? kDecimalTolerance : kWholeTolerance);
}

double RangeModel::leftValue() const
{
    // Left rounds down and right rounds up, so the shown range covers the stored one: left 2.7
    // shows 2 and right 7.2 shows 8.
    return m_doublePermitted ? twoDecimals(m_left) : std::floor(m_left);
}

double RangeModel::rightValue() const
{
    return m_doublePermitted ? twoDecimals(m_right) : std::ceil(m_right);
}

void RangeModel::setLeftValue(double value)
{
    if (fuzzyEqual(value, m_left))
        return;
    m_left = std::max(m_min, value);
    // Each accepted change emits both its side's signal and setChanged.
    emit leftValueChanged();
    emit setChanged();
}

void RangeModel::setRightValue(double value)
{
    if (fuzzyEqual(value, m_right))
        return;
    m_right = std::min(m_max, value);
    emit rightValueChanged();
    emit setChanged();
}

void RangeModel::fromValues(double left, double right)
{
    // Left is applied before right, and each passes its own tolerance check, so either call may
    // emit nothing.
    setLeftValue(std::max(m_min, left));
    setRightValue(std::min(m_max, right));
}

bool RangeModel::isSet() const
{
    // Set as soon as either end differs from its bound by at least the tolerance.
    return !(fuzzyEqual(m_right, m_max) && fuzzyEqual(m_left, m_min));
}

RangeModel::Range RangeModel::range() const
{
    Range result;
    // With min 0, a left of 0.4 leaves first unset while 0.6 sets it; the same holds for right
    // against max.
    if (m_left > m_min + kRangeMargin)
        result.first = m_left;
    if (m_right < m_max - kRangeMargin)
        result.second = m_right;
    return result;
}

void RangeModel::reset()
{
    m_left = m_min;
    m_right = m_max;
    // Emits all three signals even when the ends already sat on their bounds.
    emit leftValueChanged();
    emit rightValueChanged();
    emit setChanged();
}

SliderModel::SliderModel(double min, double max, double value, QObject* parent)
    : QObject(parent), m_min(min), m_max(max), m_value(value)
{
}

void SliderModel::setValue(double value)
{
    // A move to 5.05 from 5.0 is ignored; 5.2 is taken.
    if (std::abs(value - m_value) < kSliderTolerance)
        return;
    m_value = value;
    emit valueChanged();
}

void SliderModel::setMin(double min)
{
    if (std::abs(min - m_min) < kSliderTolerance)
        return;
    m_min = min;
    emit minChanged();
    // The value follows a raised minimum through setValue, so its tolerance applies there too.
    if (m_min > m_value)
        setValue(m_min);
}

void SliderModel::setMax(double max)
{
    if (std::abs(max - m_max) < kSliderTolerance)
        return;
    m_max = max;
    emit maxChanged();
    if (m_max < m_value)
        setValue(m_max);
}

}  // namespace Gui
