#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace Gui {

// Restyles the Latin letters of a text with the letters of Unicode's
// mathematical alphabets (bold, italic, script, sans-serif…), so the style
// travels with the text; and reads back which style a text is written in.
class UnicodeFontConverter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FontFamily fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(Weight weight READ weight WRITE setWeight NOTIFY weightChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isSupported READ isSupported NOTIFY isSupportedChanged)

public:
    enum FontFamily { Serif = 0, SansSerif = 1 };
    Q_ENUM(FontFamily)
    enum Style { NormalStyle = 0, CursiveStyle = 1, ItalicStyle = 2 };
    Q_ENUM(Style)
    enum Weight { NormalWeight = 0, BoldWeight = 1 };
    Q_ENUM(Weight)

    explicit UnicodeFontConverter(QObject* parent = nullptr);

    FontFamily fontFamily() const { return m_fontFamily; }
    Style style() const { return m_style; }
    Weight weight() const { return m_weight; }
    QString text() const { return m_text; }
    // Whether the text holds at least one letter that can be restyled.
    bool isSupported() const { return m_isSupported; }

    // Setting an attribute restyles the text in it; when the text changes,
    // all three attributes are read back from the new text.
    void setFontFamily(FontFamily family);
    void setStyle(Style style);
    void setWeight(Weight weight);
    void setText(const QString& text);

    // The attributes of one alphabet; also what a letter is written in.
    struct Attributes
    {
        FontFamily family;
        Style style;
        Weight weight;
    };

signals:
    void fontFamilyChanged();
    void styleChanged();
    void weightChanged();
    void textChanged();
    void textFontChanged();
    void isSupportedChanged();

private:
    template <typename T>
    void changeAttribute(T UnicodeFontConverter::*field, T Attributes::*attribute, T value,
                         void (UnicodeFontConverter::*changed)());
    // Maps the attributes of a letter to the base of its new alphabet.
    void changeTextFont(const std::function<char32_t(const Attributes&)>& target);
    void checkSupport();
    void updateFont();

    Style m_style = NormalStyle;
    Weight m_weight = NormalWeight;
    FontFamily m_fontFamily = Serif;
    QString m_text;
    bool m_isSupported = false;
};

}  // namespace Gui
