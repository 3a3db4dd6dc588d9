#pragma once

// The toolbar's choices for every file added from now on: output format,
// optimisation mode and, for the "File Size" mode, the target size in its
// unit. Each choice is kept in the settings store. A list's entry means what
// its position says; its text is only shown, in the language of the moment
// the list was made, so a language chosen while the program runs changes no
// choice.

#include <memory>

#include <QList>
#include <QObject>
#include <QString>

#include <VexoImageCompressor/FileFormat.h>

namespace Gui {
class ListModelWithIndex;
}

namespace ViewModel {

class AdvancedCompressingSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool fileSizeOptimizationEnabled READ fileSizeOptimizationEnabled NOTIFY optimizationChanged)
    Q_PROPERTY(bool sizeInPercentage READ sizeInPercentage NOTIFY fileSizeChanged)
    Q_PROPERTY(bool sizeInBytes READ sizeInBytes NOTIFY fileSizeChanged)
    Q_PROPERTY(QList<int> disabledOptimizationIndexes READ disabledOptimizationIndexes NOTIFY extensionTypeChanged)
    Q_PROPERTY(double fileSize READ fileSize WRITE setFileSize NOTIFY fileSizeChanged)
    Q_PROPERTY(int fileSizePercent READ fileSizePercent WRITE setFileSizePercent NOTIFY fileSizeChanged)
    Q_PROPERTY(bool autoOptimizationEnabled READ autoOptimizationEnabled NOTIFY optimizationChanged)
    Q_PROPERTY(Gui::ListModelWithIndex* extensionTypeList READ extensionTypeList CONSTANT)
    Q_PROPERTY(Gui::ListModelWithIndex* optimizationList READ optimizationList CONSTANT)
    Q_PROPERTY(Gui::ListModelWithIndex* unitList READ unitList CONSTANT)

public:
    // The entries of the optimisation and unit lists, by position; None
    // while no entry is current.
    enum class Optimization { None = -1, Auto = 0, Lossless = 1, FileSize = 2 };
    enum class SizeUnit { None = -1, Bytes = 0, Kilobytes = 1, Megabytes = 2, Percent = 3 };

    // Restores the stored choices.
    AdvancedCompressingSettings();
    ~AdvancedCompressingSettings() override;

    // Undefined while no entry is current.
    FileFormat outputFormat() const;
    Optimization optimization() const;
    SizeUnit sizeUnit() const;

    bool autoOptimizationEnabled() const;
    bool isLosslessOptimization() const;
    bool fileSizeOptimizationEnabled() const;

    bool sizeInPercentage() const;
    bool sizeInBytes() const;

    double fileSize() const;
    // Takes sizes above 0 only; refused ones are neither applied nor stored.
    void setFileSize(double size);
    int fileSizePercent() const;
    // Stored as given: whoever builds a task clamps it.
    void setFileSizePercent(int percent);
    double fileSizeInByte() const;

    bool losslessCompressionAvailable() const;
    bool fileSizeCompressionAvailable() const;
    // The modes the current output format does not allow, ascending.
    QList<int> disabledOptimizationIndexes() const;

    Gui::ListModelWithIndex* extensionTypeList() const;
    Gui::ListModelWithIndex* optimizationList() const;
    Gui::ListModelWithIndex* unitList() const;

signals:
    void extensionTypeChanged();
    void fileSizeChanged();
    void optimizationChanged();

private slots:
    void onExtensionTypeChanged();
    void onOptimizationChanged();
    void onUnitChanged();

private:
    // From a size in the current unit; "%" keeps the last byte size.
    void setFileSizeInByte(double size);

    std::unique_ptr<Gui::ListModelWithIndex> m_extensionTypeList;
    std::unique_ptr<Gui::ListModelWithIndex> m_optimizationList;
    std::unique_ptr<Gui::ListModelWithIndex> m_unitList;
    double m_fileSize = 1024.0;
    int m_fileSizePercent = 50;
    double m_fileSizeInByte = 1024.0;
};

}  // namespace ViewModel
