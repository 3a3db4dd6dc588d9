#include <SoftwareUpdate/UpdateView.h>

#include <algorithm>
#include <vector>

#include <QLayout>
#include <QTextBoundaryFinder>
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

// Where a note is cut: between what a person sees as characters (a letter
// with its accents, a flag, an emoji sequence) and outside markup, which the
// text edit would otherwise show as text or let swallow what follows.
struct NoteCut {
    qsizetype at = 0;     // the note's length up to the cut
    qsizetype shown = 0;  // what the reader sees of it
    int tags = 0;
    bool whole = false;   // nothing the reader would see lies past the cut
};

// Elements whose content the text edit does not show.
bool hidesContent(QStringView name)
{
    for (const char* hiding : {"head", "script", "style", "title"}) {
        if (name.compare(QLatin1String(hiding), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The longest start of an HTML note that shows at most room characters and
// holds at most tagRoom tags. What the reader never sees costs nothing:
// comments, declarations, the inside of tags (quoted values may hold '>'),
// the content of hidden elements. An entity shows as one character, a run
// of blanks as one. A note that ends inside markup (a comment never closed)
// is cut before it, so that it cannot hide the notes after it. A '<' that
// begins no markup is text: its place goes to lone.
NoteCut htmlCut(const QString& html, qsizetype room, int tagRoom, std::vector<qsizetype>& lone)
{
    enum class In { Text, Tag, Quoted, Declaration, Comment, Entity } in = In::Text;
    QChar quote;
    qsizetype markup = 0;  // where the tag or comment being read began
    int hidden = 0;        // open elements whose content does not show
    bool blank = false;    // the last character shown was a blank
    NoteCut seen;
    NoteCut cut;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, html);
    const auto between = [&characters](qsizetype i) {
        characters.setPosition(static_cast<int>(i));
        return characters.isAtBoundary();
    };
    for (qsizetype i = 0;; ++i) {
        if (in == In::Text && hidden == 0 && between(i)) {
            cut = seen;
            cut.at = i;
        }
        if (i == html.size()) {
            cut.whole = true;
            return cut;
        }
        const QChar c = html.at(i);
        const QChar next = i + 1 < html.size() ? html.at(i + 1) : QChar();
        // "&" and a name not ended by ';' is no entity: what ends it is text.
        if (in == In::Entity && c != u';' && !c.isLetterOrNumber() && c != u'#')
            in = In::Text;
        switch (in) {
        case In::Text:
            if (c == u'<' && html.midRef(i, 4) == QLatin1String("<!--")) {
                in = In::Comment;
                markup = i;
            } else if (c == u'<' && (next.isLetter() || next == u'/' || next == u'!' || next == u'?')) {
                if (++seen.tags > tagRoom)
                    return cut;
                in = next == u'!' ? In::Declaration : In::Tag;
                markup = i;
            } else {
                if (c == u'<')
                    lone.push_back(i);
                if (hidden == 0) {
                    const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
                    if (!(space && blank) && ++seen.shown > room)
                        return cut;
                    blank = space;
                    if (c == u'&' && (next.isLetterOrNumber() || next == u'#'))
                        in = In::Entity;
                }
            }
            break;
        case In::Tag:
            if (c == u'"' || c == u'\'') {
                quote = c;
                in = In::Quoted;
            } else if (c == u'>') {
                in = In::Text;
                const bool closing = html.at(markup + 1) == u'/';
                const qsizetype name = markup + (closing ? 2 : 1);
                qsizetype nameEnd = name;
                while (nameEnd < i && html.at(nameEnd).isLetterOrNumber())
                    ++nameEnd;
                if (hidesContent(QStringView(html).mid(name, nameEnd - name))) {
                    if (closing)
                        hidden = std::max(0, hidden - 1);
                    else if (html.at(i - 1) != u'/')
                        ++hidden;
                }
            }
            break;
        case In::Quoted:
            if (c == quote)
                in = In::Tag;
            break;
        case In::Declaration:
            // The text edit ends "<!DOCTYPE ...>" and "<![CDATA[" alike at
            // the first '>'.
            if (c == u'>')
                in = In::Text;
            break;
        case In::Comment:
            if (c == u'>' && i - 2 >= markup + 4 && html.midRef(i - 2, 3) == QLatin1String("-->"))
                in = In::Text;
            break;
        case In::Entity:
            if (c == u';')
                in = In::Text;
            break;
        }
    }
}

// The note up to its cut, each '<' read as text written as "&lt;": the text
// edit would take it for the start of a tag and swallow what follows.
QString notePart(const QString& html, const NoteCut& cut, const std::vector<qsizetype>& lone)
{
    QString part = html.left(cut.at);
    // From the end, so that the places before stay where they were.
    for (auto at = lone.rbegin(); at != lone.rend(); ++at) {
        if (*at < cut.at)
            part.replace(*at, 1, QStringLiteral("&lt;"));
    }
    return part;
}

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
    // Newest first: the note that reaches past the bounds is cut short
    // within it, so the newest version's notes always show, and ends the list.
    const QString ellipsis = QStringLiteral("\u2026");
    const int notes = static_cast<int>(m_patch.descriptions.size());
    int shown = 0;
    qsizetype room = maxReleaseNotesLength;
    int tagRoom = maxReleaseNotesTags;
    for (; shown < std::min(notes, maxReleaseNotes); ++shown) {
        const QString& description = m_patch.descriptions.at(shown);
        std::vector<qsizetype> lone;
        const NoteCut cut = htmlCut(description, room, tagRoom, lone);
        if (!cut.whole) {
            if (cut.shown > 0)
                return html + notePart(description, cut, lone) + ellipsis;
            break;
        }
        room -= cut.shown;
        tagRoom -= cut.tags;
        html += notePart(description, cut, lone) + bandSpacer;
    }
    if (shown < notes)
        html += QStringLiteral("<p>") + ellipsis + QStringLiteral("</p>");
    return html;
}

}  // namespace SoftwareUpdate
