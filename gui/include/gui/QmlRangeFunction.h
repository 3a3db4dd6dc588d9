#pragma once

// Functions that map a position on a scale of 0 to 100 to a value between two
// bounds and back: map(0) = a, map(100) = b, reverse undoes map.

#include <QObject>

namespace Gui::Qml {

class RangeFunction : public QObject {
    Q_OBJECT

public:
    explicit RangeFunction(QObject* parent = nullptr);

public slots:
    virtual double map(double x) const = 0;
    virtual double reverse(double y) const = 0;
};

class LinearFunc : public RangeFunction {
    Q_OBJECT
    Q_PROPERTY(double a READ a WRITE setA NOTIFY aChanged)
    Q_PROPERTY(double b READ b WRITE setB NOTIFY bChanged)

public:
    // QML creates it with both bounds 0.
    explicit LinearFunc(double a = 0.0, double b = 0.0);

    double map(double x) const override;
    // a = b divides by zero: an infinity or NaN, no error.
    double reverse(double y) const override;

    double a() const { return m_a; }
    double b() const { return m_b; }
    void setA(double a);
    void setB(double b);

signals:
    void aChanged();
    void bChanged();

private:
    double m_a;
    double m_b;
};

// Rises slowly at first, then steeply: a hyperbola through (0, a) and
// (100, b) whose vertical asymptote lies beyond 100; the larger c, the later
// it rises. While a = b the curve is undefined and map and reverse give NaN.
class SlowGrowthHyperbole : public RangeFunction {
    Q_OBJECT
    Q_PROPERTY(double a READ a WRITE setA NOTIFY aChanged)
    Q_PROPERTY(double b READ b WRITE setB NOTIFY bChanged)
    Q_PROPERTY(double c READ c WRITE setC NOTIFY cChanged)

public:
    explicit SlowGrowthHyperbole(double a = 0.0, double b = 0.0, double c = 1.0, QObject* parent = nullptr);

    double map(double x) const override;
    double reverse(double y) const override;

    double a() const { return m_a; }
    double b() const { return m_b; }
    double c() const { return m_c; }
    // Handlers of the change signals still see the curve of the old values.
    void setA(double a);
    void setB(double b);
    void setC(double c);

signals:
    void aChanged();
    void bChanged();
    void cChanged();

private:
    void recompute();

    double m_a;
    double m_b;
    double m_c;
    double m_m = 0.0;
    double m_n = 0.0;
};

}  // namespace Gui::Qml
