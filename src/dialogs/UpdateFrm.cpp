/*
 * Builds the yes/no question about a new version and turns each way of leaving it into ResultOK or
 * ResultCancel. Ask() runs the dialog modally, and the buttons and reject() end it through done().
 * The link works beside that: it hands the page to the injected opener and leaves the dialog open,
 * so the user can read first and answer afterwards.
 */
#include "dialogs/UpdateFrm.h"

#include "manager/SoftwareUpdateClass.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <utility>

namespace davro {

namespace {

const QString kReleaseNotesPage = QStringLiteral("ReleaseNotes.html");
// Between the answer buttons: styles with thick button frames would let
// them touch at the layout's own spacing.
constexpr int kButtonSpacing = 8;

} // namespace

TUpdateFrm::TUpdateFrm(QWidget *parent, QUrl releaseNotes, TOpenPage openPage)
    : QDialog(parent), m_releaseNotes(std::move(releaseNotes)), m_openPage(std::move(openPage))
{
    setWindowTitle(tr("Software update"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Size and icon both come from the current style, so the image matches the platform's own
    // message boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this);
    // Without an icon the image stays empty.
    if (!icon.isNull())
        Image1->setPixmap(icon.pixmap(iconSize, iconSize));
    // The size is fixed even when no pixmap was set, so the text column keeps its place.
    Image1->setFixedSize(iconSize, iconSize);

    Label_Info = new QLabel(tr("New version found. Do you want to update?"), this);
    Label_Info->setObjectName(QStringLiteral("Label_Info"));
    Label_Info->setTextFormat(Qt::PlainText);

    // The link's own address does not count: the page is always m_releaseNotes.
    LinkLabel_Update = new QLabel(this);
    LinkLabel_Update->setObjectName(QStringLiteral("LinkLabel_Update"));
    LinkLabel_Update->setTextFormat(Qt::RichText);
    // The translated text is escaped because the label shows rich text; a < or & in a translation
    // would otherwise be read as markup.
    LinkLabel_Update->setText(
        QStringLiteral("<a href=\"#\">%1</a>").arg(tr("Click here for updates").toHtmlEscaped()));
    LinkLabel_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // QLabel emits linkActivated only while it does not open links itself, which is its default;
    // setOpenExternalLinks(true) would bypass this handler.
    connect(LinkLabel_Update, &QLabel::linkActivated, this, [this] { LinkLabel_UpdateClick(); });

    Button_OK = new QPushButton(tr("Yes(&Y)"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setDefault(true);
    // done() gets the TModalResult values that Ask() promises, not QDialog's Accepted and
    // Rejected.
    connect(Button_OK, &QPushButton::clicked, this, [this] { done(ResultOK); });
    Button_Cancel = new QPushButton(tr("No(&N)"), this);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { done(ResultCancel); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonSpacing);
    buttons->addStretch();
    buttons->addWidget(Button_OK);
    buttons->addWidget(Button_Cancel);

    auto *layout = new QGridLayout(this);
    // The image spans the rows of the text and the link, and the buttons take the full width below
    // them.
    layout->addWidget(Image1, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(Label_Info, 0, 1);
    layout->addWidget(LinkLabel_Update, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setHorizontalSpacing(12);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TUpdateFrm::Ask()
{
    // Puts the keyboard on "Yes" at each call; otherwise the link, which also takes the keyboard
    // and was created earlier, could get the focus first.
    Button_OK->setFocus();
    return exec();
}

void TUpdateFrm::reject()
{
    // Esc and the window's close button arrive here. The base version would end with Rejected
    // instead of ResultCancel.
    done(ResultCancel);
}

void TUpdateFrm::LinkLabel_UpdateClick()
{
    // An empty opener is tested first, since calling an empty std::function throws. A failure is
    // only traced, and the question stays open.
    if (!m_openPage || !m_openPage(m_releaseNotes))
        DebugOutput(QStringLiteral("[DBG] LinkLabel_UpdateClick : %1 cannot be opened")
                        .arg(m_releaseNotes.toString()));
}

QUrl TUpdateFrm::ReleaseNotesUrl()
{
    QString folder = TUpdateSite::DefaultBaseUrl();
    // Exactly one slash has to separate folder and page: a base ending in "updates" and one ending
    // in "updates/" both lead to "updates/ReleaseNotes.html".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return QUrl(folder + kReleaseNotesPage);
}

TUpdateFrm::TOpenPage TUpdateFrm::DesktopOpenPage()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

} // namespace davro
