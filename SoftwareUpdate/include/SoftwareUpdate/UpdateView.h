#pragma once

// The dialog that offers a newer version: what it is, its release notes, an
// optional system requirement, the automatic-update box and the choices
// skip, later and install (or download, for an offer installed by hand). It
// only reports the choice; its owner closes it.

#include <QDialog>

#include <SoftwareUpdate/Patch.h>

class QCheckBox;
class QSpacerItem;
class Ui_UpdateView;

namespace SoftwareUpdate {

class UpdateView : public QDialog {
    Q_OBJECT
public:
    // The release notes show the newest versions' notes, as many as fit in
    // these bounds (the text edit lays out all it is given at once, in the
    // window's turn); an ellipsis marks those left out. The length counts
    // what the reader sees (an entity as the one character it shows, a run
    // of blanks as one); markup costs only its tags, which the text edit
    // builds one by one, so it has a bound of its own.
    static constexpr int maxReleaseNotes = 10;
    static constexpr int maxReleaseNotesLength = 64 * 1024;
    static constexpr int maxReleaseNotesTags = 8 * 1024;

    UpdateView(const QString& appName, const QString& appVersion, const Patch& patch, QWidget* parent = nullptr);
    ~UpdateView() override;

    QCheckBox* autoUpdateBox() const;
    QSpacerItem* autoUpdateBoxSpacer() const;
    // The HTML given to the release notes (the text edit keeps its own form).
    QString releaseNotesSource() const;

signals:
    void skipSelected();
    void laterSelected();
    void installSelected(bool manual, QString manualUrl);

protected slots:
    void buttonClicked();

private:
    QString releaseNotesHtml() const;
    void fitReleaseNotes();

    Ui_UpdateView* m_ui;
    Patch m_patch;
    QString m_releaseNotes;
};

}  // namespace SoftwareUpdate
