#include <SoftwareUpdate/UpdateView.h>

#include <algorithm>

#include <QLayout>
#include <QTextDocument>
#include <QtMath>

#include <base/Version.h>

#include "UpdateViewForm.h"

namespace SoftwareUpdate {

namespace {

const QString bandSpacer = QStringLiteral("<table width=100% height=12><tr><td></td></tr></table>");

// %1 font size in points, %2 the text, %3 band colour, %4 underline colour.
const QString requirementBanner = QStringLiteral(
    "<table width=100% style=\"background-color: %3; font-size: %1pt\"; >            <tr>            "
    "<td style=\"padding-left: 19px; padding-top: 7px; padding-bottom: 7px; padding-right: 7px\">            %2"
    "            </td>            </table>            "
    "<table width=100% height=1 style=\"background-color: %4;\"><tr><td></td></tr></table>            ")
    + bandSpacer;

}  // namespace

UpdateView::UpdateView(const QString& appName, const QString& appVersion, const Patch& patch, QWidget* parent)
    : QDialog(parent), m_ui(new Ui_UpdateView), m_patch(patch)
{
    m_ui->setupUi(this);

    for (QLabel* label : {m_ui->titleLabel, m_ui->releaseNotesLabel}) {
        QFont font = label->font();
        font.setWeight(75);
        label->setFont(font);
    }
    if (const QPixmap icon = detail::messageBoxIcon(); !icon.isNull())
        m_ui->logoLabel->setPixmap(icon);

    for (QPushButton* button : {m_ui->skipButton, m_ui->laterButton, m_ui->actionButton})
        connect(button, &QPushButton::clicked, this, &UpdateView::buttonClicked);

    m_ui->titleLabel->setText(tr("A new version of %1 is available!").arg(appName));
    m_ui->descriptionLabel->setText(tr("%1 %2 is now available—you have %3. Would you like to download it now?")
                                        .arg(appName, Base::Version::minimize(m_patch.version),
                                             Base::Version::minimize(appVersion)));

    m_releaseNotes = releaseNotesHtml();
    m_ui->releaseNotes->setHtml(m_releaseNotes);
    m_ui->releaseNotes->document()->setDocumentMargin(0);
    fitReleaseNotes();

    if (m_patch.manual)
        m_ui->actionButton->setText(tr("Download Update"));

    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint);
    resize(sizeHint());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

UpdateView::~UpdateView()
{
    for (QPushButton* button : {m_ui->skipButton, m_ui->laterButton, m_ui->actionButton})
        disconnect(button, &QPushButton::clicked, this, &UpdateView::buttonClicked);
    delete m_ui;
}

QCheckBox* UpdateView::autoUpdateBox() const
{
    return m_ui->autoUpdateBox;
}

QSpacerItem* UpdateView::autoUpdateBoxSpacer() const
{
    return m_ui->autoUpdateBoxSpacer;
}

// The notes take the height their text needs, within the form's bounds
// (a text edit's own size hint ignores its document).
void UpdateView::fitReleaseNotes()
{
    QTextEdit* notes = m_ui->releaseNotes;
    QTextDocument* document = notes->document()->clone(notes);
    const int frame = 2 * notes->frameWidth();
    document->setTextWidth(notes->minimumWidth() - frame);
    const int height = qCeil(document->size().height()) + frame;
    delete document;
    notes->setMinimumHeight(qBound(notes->minimumHeight(), height, notes->maximumHeight()));
}

QString UpdateView::releaseNotesSource() const
{
    return m_releaseNotes;
}

void UpdateView::buttonClicked()
{
    const QObject* button = sender();
    if (button == m_ui->actionButton)
        emit installSelected(m_patch.manual, m_patch.manualUrl);
    else if (button == m_ui->skipButton)
        emit skipSelected();
    else
        emit laterSelected();
}

QString UpdateView::releaseNotesHtml() const
{
    QString html;
    if (!m_patch.minimumSystemVersion.isEmpty()) {
        const QString requirement =
            tr("Requires Ubuntu %1 or another compatible Linux").arg(m_patch.minimumSystemVersion);
        const QColor background = palette().brush(palette().currentColorGroup(), backgroundRole()).color();
        const bool dark = background.lightness() <= 99;
        html += requirementBanner.arg(QString::number(m_ui->descriptionLabel->font().pointSize()), requirement,
                                      dark ? QStringLiteral("#00040E") : QStringLiteral("#fffbf1"),
                                      dark ? QStringLiteral("#000F2B") : QStringLiteral("#fff0d4"));
    }
    // Newest first: the first note past the bounds ends the list.
    const int notes = static_cast<int>(m_patch.descriptions.size());
    int shown = 0;
    for (qsizetype length = 0; shown < std::min(notes, maxReleaseNotes); ++shown) {
        const QString& description = m_patch.descriptions.at(shown);
        length += description.size() + bandSpacer.size();
        if (length > maxReleaseNotesLength)
            break;
        html += description + bandSpacer;
    }
    if (shown < notes)
        html += QStringLiteral("<p>\u2026</p>");
    return html;
}

}  // namespace SoftwareUpdate
