#pragma once

#include <QObject>

#include <optional>
#include <utility>

namespace Gui {

// A range [left, right] chosen inside fixed limits, for a two-handle slider;
// whole numbers, or two decimals when doublePermitted.
class RangeModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double min READ min CONSTANT)
    Q_PROPERTY(double max READ max CONSTANT)
    Q_PROPERTY(bool maxDefined READ maxDefined CONSTANT)
    Q_PROPERTY(bool doublePermitted READ doublePermitted CONSTANT)
    Q_PROPERTY(double leftValue READ leftValue WRITE setLeftValue NOTIFY leftValueChanged)
    Q_PROPERTY(double rightValue READ rightValue WRITE setRightValue NOTIFY rightValueChanged)
    Q_PROPERTY(bool set READ isSet NOTIFY setChanged)

public:
    using Range = std::pair<std::optional<double>, std::optional<double>>;

    RangeModel(double min, double max, bool maxDefined, bool doublePermitted,
               QObject* parent = nullptr);

    double min() const { return m_min; }
    double max() const { return m_max; }
    bool maxDefined() const { return m_maxDefined; }
    bool doublePermitted() const { return m_doublePermitted; }

    // The ends as shown: rounded to two decimals, or outward to whole numbers.
    double leftValue() const;
    double rightValue() const;
    void setLeftValue(double value);
    void setRightValue(double value);
    void fromValues(double left, double right);

    bool isSet() const;
    // Each end present only when it lies more than half a unit inside its limit.
    Range range() const;
    Q_INVOKABLE void reset();
    bool fuzzyEqual(double a, double b) const;

signals:
    void leftValueChanged();
    void rightValueChanged();
    void setChanged();

private:
    double m_min;
    double m_max;
    bool m_maxDefined;
    double m_left;
    double m_right;
    bool m_doublePermitted;
};

// One value with adjustable limits; the value itself is not clamped.
class SliderModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double min READ min NOTIFY minChanged)
    Q_PROPERTY(double max READ max NOTIFY maxChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)

public:
    SliderModel(double min, double max, double value, QObject* parent = nullptr);

    double min() const { return m_min; }
    double max() const { return m_max; }
    double value() const { return m_value; }
    void setMin(double min);
    void setMax(double max);
    void setValue(double value);

signals:
    void minChanged();
    void maxChanged();
    void valueChanged();

private:
    double m_min;
    double m_max;
    double m_value;
};

}  // namespace Gui
