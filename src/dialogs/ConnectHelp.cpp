/*
 * Shows a step-by-step connection guide in a tool window. Two stacks are nested: PageControl1
 * holds one page per connection method, and each page holds a stack of cards built once from
 * ConnectHelpCards. m_steps decides which page and card are due and whether Prev and Next may act;
 * the widget passes clicks to it and then redraws through ShowStep. SetProductInfo should come
 * before Popup, since showing the window reads the product's state from m_steps. Popup also moves
 * the window over an open modal dialog and back to its owner later.
 */
#include "dialogs/ConnectHelp.h"

#include "dialogs/ConnectHelpCards.h"
#include "display/DisplayFonts.h"
#include "display/Pictures.h"
#include "model/AppCommon.h"
#include "platform/DebugOutput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace davro {

namespace {

constexpr int kPictureColumnWidth = 220;
constexpr int kCardMargin = 12;
constexpr int kCommandIndent = 16;

// The sending text as a label shows it: one line per line.
QString ShownLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TConnectHelp::TConnectHelp(QWidget *owner)
    : QWidget(owner, Qt::Tool), m_owner(owner), PageControl1(new QStackedWidget(this)), CardPanelANT(nullptr),
      CardPanelBLE(nullptr), m_memoSeries(SeriesCaliper), m_note(new QLabel(this)),
      ButtonPrev(new QPushButton(this)), ButtonNext(new QPushButton(this))
{
    setObjectName(QStringLiteral("TConnectHelp"));
    QFont formFont = font();
    formFont.setFamily(TDisplayFonts::UiFace);
    setFont(formFont);
    resize(kClientWidth, kClientHeight);
    move(kPosition);

    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // FormShow uses the method page number directly as an index into PageControl1, so the pages
    // have to be added in the order of their numbers.
    CardPanelANT = AddMethodPage(TConnectHelpSteps::kAntPage);
    CardPanelBLE = AddMethodPage(TConnectHelpSteps::kBlePage);

    m_note->setObjectName(QStringLiteral("HelpNote"));
    m_note->setWordWrap(true);
    m_note->setTextFormat(Qt::PlainText);
    ButtonPrev->setObjectName(QStringLiteral("ButtonPrev"));
    ButtonNext->setObjectName(QStringLiteral("ButtonNext"));
    ButtonNext->setText(TConnectHelpSteps::NextCaption(false));
    connect(ButtonPrev, &QPushButton::clicked, this, [this] { ButtonPrevClick(); });
    connect(ButtonNext, &QPushButton::clicked, this, [this] { ButtonNextClick(); });

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(kCardMargin, 6, kCardMargin, 8);
    bottom->addWidget(m_note, 1);
    bottom->addWidget(ButtonPrev);
    bottom->addWidget(ButtonNext);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);

    // Comes after the cards are built: their labels have no text until this call fills them from
    // m_texts.
    Retranslate();
    ShowSendMemo();
    // There is nothing to go back to until ShowStep asks m_steps for the first time.
    ButtonPrev->setEnabled(false);
}

TConnectHelp::~TConnectHelp() = default;

// ---------------------------------------------------------------------------
// Cards

QStackedWidget *TConnectHelp::AddMethodPage(int page)
{
    const bool ant = page == TConnectHelpSteps::kAntPage;
    auto *methodPage = new QWidget(PageControl1);
    methodPage->setObjectName(ant ? QStringLiteral("ANT") : QStringLiteral("BLE"));
    auto *panel = new QStackedWidget(methodPage);
    panel->setObjectName(ant ? QStringLiteral("CardPanelANT") : QStringLiteral("CardPanelBLE"));
    // A card's position in this list is its index in the panel, and ShowStep selects cards by that
    // index. Reordering the list therefore changes which card a step shows.
    for (const TConnectHelpCard &card : ConnectHelpCards(page))
        panel->addWidget(BuildCard(card, panel));
    auto *layout = new QVBoxLayout(methodPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    PageControl1->addWidget(methodPage);
    return panel;
}

// Lays out one card: the title on top, a scrolling text column on the left and a picture column of
// fixed width on the right. Translated labels are created empty and registered; commands get their
// final text here.
QWidget *TConnectHelp::BuildCard(const TConnectHelpCard &card, QWidget *parent)
{
    auto *view = new QWidget(parent);
    // ActiveCardName() reports this name.
    view->setObjectName(QString::fromLatin1(card.Name));

    QLabel *title = TranslatedLabel(card.Title, view);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont = TDisplayFonts::Scaled(titleFont, 1.5);
    title->setFont(titleFont);

    auto *texts = new QWidget;
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    const QFont commandFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const TCardItem &item : card.Items) {
        switch (item.Kind) {
        case TCardItemKind::Text: textColumn->addWidget(TranslatedLabel(item.Text, texts)); break;
        case TCardItemKind::Command: {
            // Commands bypass TranslatedLabel, so they read the same in every language, and they
            // can be selected with the mouse for copying.
            auto *command = new QLabel(QString::fromUtf8(item.Text), texts);
            command->setTextFormat(Qt::PlainText);
            command->setFont(commandFont);
            command->setTextInteractionFlags(Qt::TextSelectableByMouse);
            command->setContentsMargins(kCommandIndent, 0, 0, 0);
            textColumn->addWidget(command);
            break;
        }
        case TCardItemKind::SendMemo:
            // Memo9 refers to the label created last, so ShowSendMemo can fill only one such item
            // across the cards. It is not registered in m_texts, as its text depends on the
            // product.
            Memo9 = new QLabel(texts);
            Memo9->setObjectName(QStringLiteral("Memo9"));
            Memo9->setWordWrap(true);
            Memo9->setTextFormat(Qt::PlainText);
            textColumn->addWidget(Memo9);
            break;
        }
    }
    textColumn->addStretch(1);
    auto *textScroll = new QScrollArea(view);
    textScroll->setFrameShape(QFrame::NoFrame);
    // The column takes the width of the viewport, so long texts wrap and only vertical scrolling
    // is needed.
    textScroll->setWidgetResizable(true);
    textScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textScroll->setWidget(texts); // the scroll area owns the column

    auto *pictures = new QVBoxLayout;
    const qreal ratio = devicePixelRatioF();
    for (const TCardPicture &picture : card.Pictures) {
        const QString name = QString::fromUtf8(picture.Name);
        const QPixmap pixmap = TPictures::Pixmap(name, QSize(kPictureSize, kPictureSize), ratio);
        // A missing picture is traced and left out, while its caption is still added below.
        if (pixmap.isNull()) {
            DebugOutput(QStringLiteral("[DBG] TConnectHelp picture missing : ") + name);
        } else {
            auto *image = new QLabel(view);
            image->setObjectName(name);
            image->setPixmap(pixmap);
            image->setAlignment(Qt::AlignHCenter);
            pictures->addWidget(image);
        }
        if (picture.Caption) {
            QLabel *caption = TranslatedLabel(picture.Caption, view);
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            pictures->addWidget(caption);
        }
    }
    pictures->addStretch(1);
    auto *pictureColumn = new QWidget(view);
    pictureColumn->setFixedWidth(kPictureColumnWidth);
    pictureColumn->setLayout(pictures);

    auto *body = new QHBoxLayout;
    body->addWidget(textScroll, 1);
    body->addWidget(pictureColumn);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(kCardMargin, kCardMargin, kCardMargin, 0);
    layout->addWidget(title);
    layout->addLayout(body, 1);
    return view;
}

QLabel *TConnectHelp::TranslatedLabel(const char *sourceText, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText); // the texts hold "<" and ">" of their own
    // Registered so that Retranslate can set the text now and again after each language change.
    m_texts.emplace_back(label, sourceText);
    return label;
}

QStackedWidget *TConnectHelp::CardPanel(int page) const
{
    // Any number other than kBlePage, a negative one included, gives the ANT panel.
    return page == TConnectHelpSteps::kBlePage ? CardPanelBLE : CardPanelANT;
}

// ---------------------------------------------------------------------------
// Showing and stepping

bool TConnectHelp::SetProductInfo(int productSeries, int comType)
{
    return m_steps.SetProductInfo(productSeries, comType);
}

void TConnectHelp::Popup()
{
    // An application-modal dialog blocks input to windows that are not its children, so the guide
    // is placed over such a dialog to stay usable. Without one it belongs to its owner.
    QWidget *modal = QApplication::activeModalWidget();
    MoveOver(modal && modal != this ? modal : m_owner.data());
    // Already open (another instrument added meanwhile): shown anew for the
    // product now set, at the step it stands on.
    if (isVisible())
        FormShow();
    show();
    raise();
    activateWindow();
}

// Makes host the parent window. A host other than the owner is also watched through an event
// filter, because a child would be destroyed together with the dialog; eventFilter moves the guide
// back as soon as that dialog hides. The former host's filter is removed first, so that only the
// current one is watched.
void TConnectHelp::MoveOver(QWidget *host)
{
    if (m_modalHost && m_modalHost != host)
        m_modalHost->removeEventFilter(this);
    m_modalHost = host && host != m_owner ? host : nullptr;
    if (m_modalHost)
        m_modalHost->installEventFilter(this);
    // With the parent unchanged there is no need to hide and show the window again.
    if (parentWidget() == host)
        return;
    // Position and visibility are read before setParent, which hides the window and may lose its
    // place. The show() below passes through showEvent, so the current step is drawn again.
    const QPoint place = pos();
    const bool shown = isVisible();
    setParent(host, windowFlags()); // hides the window
    move(place);
    if (shown)
        show();
}

bool TConnectHelp::eventFilter(QObject *watched, QEvent *event)
{
    // The modal dialog closes: the wizard stays open over its owner.
    if (watched == m_modalHost && event->type() == QEvent::Hide)
        MoveOver(m_owner.data());
    // The event is passed on, so the dialog still handles its own hiding.
    return QWidget::eventFilter(watched, event);
}

void TConnectHelp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; the guide then stays as it was.
    if (!event->spontaneous())
        FormShow();
}

void TConnectHelp::closeEvent(QCloseEvent *event)
{
    // The close box and the last Next click, which calls close(), both pass through here, so
    // m_steps learns of either.
    m_steps.Closed();
    QWidget::closeEvent(event);
}

void TConnectHelp::FormShow()
{
    ShowSendMemo();
    // The page is chosen before ShowStep picks the card inside it. A negative number means no
    // method page, and the current one stays in front.
    const int page = m_steps.MethodPage();
    if (page >= 0)
        PageControl1->setCurrentIndex(page);
    ShowStep();
}

void TConnectHelp::ShowSendMemo()
{
    // The series changes only when the product has a sending text. Otherwise the memo keeps the
    // text of the last such series, or of SeriesCaliper at the start, instead of going blank.
    if (m_steps.SendText())
        m_memoSeries = m_steps.GetCardType();
    if (Memo9)
        Memo9->setText(ShownLines(TConnectHelpSteps::SendTextFor(CommAnt, m_memoSeries).value_or(QString())));
}

void TConnectHelp::ShowStep()
{
    // Without a card for the current step, the card and the Next caption stay as they are; Prev is
    // still updated.
    if (const std::optional<int> card = m_steps.ShowStep()) {
        CardPanel(m_steps.MethodPage())->setCurrentIndex(*card);
        UpdateNextButton();
    }
    ButtonPrev->setEnabled(m_steps.CanGoBack());
}

void TConnectHelp::UpdateNextButton()
{
    ButtonNext->setText(TConnectHelpSteps::NextCaption(m_steps.NextCloses()));
}

void TConnectHelp::ButtonNextClick()
{
    // True means that the guide is finished, so the window closes instead of drawing another step.
    if (m_steps.ButtonNextClick()) {
        close();
        return;
    }
    ShowStep();
}

void TConnectHelp::ButtonPrevClick()
{
    // False means that no step back was taken, and nothing needs redrawing.
    if (m_steps.ButtonPrevClick())
        ShowStep();
}

int TConnectHelp::ActivePage() const
{
    return PageControl1->currentIndex();
}

int TConnectHelp::ActiveCard() const
{
    // The front page's index serves as the method number here, which again relies on the order in
    // which the pages were added.
    return CardPanel(ActivePage())->currentIndex();
}

QString TConnectHelp::ActiveCardName() const
{
    const QWidget *card = CardPanel(ActivePage())->currentWidget();
    return card ? card->objectName() : QString();
}

QString TConnectHelp::SendMemoText() const
{
    return Memo9 ? Memo9->text() : QString();
}

// ---------------------------------------------------------------------------
// Language

void TConnectHelp::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
        // Retranslate does not reach Memo9, so its text is set separately.
        ShowSendMemo();
    }
    QWidget::changeEvent(event);
}

void TConnectHelp::Retranslate()
{
    setWindowTitle(tr("ConnectHelp"));
    m_note->setText(
        tr("Connection method The help screen can be enabled / disabled in the help settings of the "
           "application settings."));
    ButtonPrev->setText(tr("Prev"));
    // The translation tools cannot collect a text passed to tr() in a variable, so the card texts
    // have to be marked for translation where they are defined.
    for (const auto &[label, sourceText] : m_texts)
        label->setText(tr(sourceText));
}

} // namespace davro
