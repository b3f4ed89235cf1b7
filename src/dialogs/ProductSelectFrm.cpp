/*
 * Lets the user pick a product from picture buttons, grouped by the categories in the left column.
 * Each show by the program rebuilds the product list, loads all pictures into m_groups and shows
 * the group m_selection names. A click on a category tells m_selection first and then replaces the
 * product buttons; a click on a product passes its position on and closes the dialog if
 * m_selection takes it. Button ids carry the link between screen and data: the series number on
 * the left, the position within the group on the right.
 */
#include "dialogs/ProductSelectFrm.h"

#include "dialogs/SettingsColors.h"
#include "dialogs/SettingsPageHeader.h"
#include "display/ButtonFlowLayout.h"
#include "display/DisplayFonts.h"
#include "display/Pictures.h"
#include "platform/DebugOutput.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTextLayout>
#include <QVBoxLayout>

namespace davro {

namespace {

// The category captions, by series code.
constexpr std::array<const char *, TProductSelection::kSeriesCount> kSeriesCaptions = {
    QT_TRANSLATE_NOOP("davro::TProductSelectFrm", "Vernier Caliper"),
    QT_TRANSLATE_NOOP("davro::TProductSelectFrm", "Micrometer"),
    QT_TRANSLATE_NOOP("davro::TProductSelectFrm", "Three Points Micrometer"),
    QT_TRANSLATE_NOOP("davro::TProductSelectFrm", "Digital Indicator"),
    QT_TRANSLATE_NOOP("davro::TProductSelectFrm", "Test Indicator"),
    QT_TRANSLATE_NOOP("davro::TProductSelectFrm", "Digital Level"),
    QT_TRANSLATE_NOOP("davro::TProductSelectFrm", "Digital Angle Meter"),
};

// The picture shown in the header.
const QString kHeaderPicture = QStringLiteral("53_caliper");

// Sizes in device-independent pixels. The picture box and the caption lines below it are placed by
// adding these up in paintEvent, so a larger value needs room in the fixed button size.
constexpr int kButtonGap = 4;
constexpr int kPictureTop = 8;
constexpr int kCaptionGap = 4;
constexpr int kCaptionMargin = 4;
constexpr int kCategoryIndent = 16;
// CaptionLines cuts the text at this many lines, so the button must be high enough for them.
constexpr int kCaptionLineCount = 2;
// Between OK and Cancel: thick button frames would touch at the style's spacing.
constexpr int kDialogButtonSpacing = 8;

// Translates at each call, since the table holds only the source texts; this is how Retranslate
// gets the new language. series must lie within 0..kSeriesCount - 1, because the array access is
// not checked.
QString SeriesCaption(int series)
{
    return QCoreApplication::translate("davro::TProductSelectFrm",
                                       kSeriesCaptions[static_cast<std::size_t>(series)]);
}

// Pressed and checked look the same, so a button keeps its colour when the mouse is released on it
// and it becomes the checked one.
QColor ButtonColor(const QAbstractButton &button)
{
    return button.isDown() || button.isChecked() ? TSettingsColors::SelectedCategory()
                                                 : TSettingsColors::CategoryBackground();
}

// The buttons keep their white whatever the style, so their text keeps a
// dark colour of its own rather than the style's (near white when dark).
QColor CaptionColor()
{
    return QColor(Qt::black);
}

// A category of the left column: its caption on white, grey while pressed
// or on show.
class TCategoryCaptionButton final : public QAbstractButton {
public:
    explicit TCategoryCaptionButton(QWidget *parent) : QAbstractButton(parent)
    {
        // Checkable, so that the button group can keep the category on show marked.
        setCheckable(true);
        setFixedHeight(TProductSelectFrm::kCategoryHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        return {TProductSelectFrm::kCategoryWidth, TProductSelectFrm::kCategoryHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ButtonColor(*this));
        painter.setPen(CaptionColor());
        painter.drawText(rect().adjusted(kCategoryIndent, 0, -kCaptionMargin, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// A product: its picture at the top, the caption under it, on white; grey
// while pressed or selected. The caption is fixed for the button's life (the
// buttons are made anew for every category shown), so its lines are laid out
// once, and again only when the face changes, not at every paint.
class TProductPictureButton final : public QAbstractButton {
public:
    // The order matters. CaptionWidth reads width(), so the fixed size must be set first, and font
    // and text must be in place before LayOutCaption. The call at the end is needed because
    // setText lays out nothing by itself.
    TProductPictureButton(const QPixmap &picture, const QString &caption, const QFont &font, QWidget *parent)
        : QAbstractButton(parent), m_picture(picture)
    {
        setCheckable(true);
        setFixedSize(TProductSelectFrm::kProductButtonSize);
        setFont(font);
        setText(caption);
        LayOutCaption();
    }

    QSize sizeHint() const override { return TProductSelectFrm::kProductButtonSize; }

protected:
    void changeEvent(QEvent *event) override
    {
        // The line breaks depend on the font's widths, so the kept lines would no longer fit after
        // a change of face.
        if (event->type() == QEvent::FontChange)
            LayOutCaption();
        QAbstractButton::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ButtonColor(*this));
        const QSize box = TProductSelectFrm::kPictureSize;
        if (!m_picture.isNull()) {
            // The size in logical pixels: a pixmap of 200 pixels at ratio 2 counts as 100. Using
            // the raw size would put the picture off centre on a scaled screen.
            const QSize shown = m_picture.deviceIndependentSize().toSize();
            // Centres the picture in its box. One that is 20 lower than the box starts 10 below
            // kPictureTop.
            const QPoint origin((width() - shown.width()) / 2,
                                kPictureTop + (box.height() - shown.height()) / 2);
            painter.drawPixmap(origin, m_picture);
        }
        const int lineHeight = fontMetrics().height();
        // Counted from the box, not from the picture, so captions stand at the same height on
        // every button, also where the picture is small or missing.
        int lineTop = kPictureTop + box.height() + kCaptionGap;
        painter.setPen(CaptionColor());
        for (const QString &line : std::as_const(m_captionLines)) {
            painter.drawText(QRect(kCaptionMargin, lineTop, CaptionWidth(), lineHeight),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
            lineTop += lineHeight;
        }
    }

private:
    // The button's width less a margin on both sides. Layout and painting both use it, so that a
    // line broken for this width also fits when drawn.
    int CaptionWidth() const { return width() - 2 * kCaptionMargin; }
    void LayOutCaption() { m_captionLines = TProductSelectFrm::CaptionLines(text(), font(), CaptionWidth()); }

    QPixmap m_picture;
    QStringList m_captionLines;
};

} // namespace

// m_productLayout is built on m_productPane, so the pane must be declared before it. The pane
// starts without a parent and gets one from the scroll area below.
TProductSelectFrm::TProductSelectFrm(QWidget *parent)
    : QDialog(parent), ProductPicture(&TPictures::Pixmap), m_header(new TSettingsPageHeader(this)),
      CategoryButtons1(new QButtonGroup(this)), CategoryButtons6(new QButtonGroup(this)),
      m_productPane(new QWidget), m_productLayout(new TButtonFlowLayout(m_productPane)),
      ProductOkBtn(new QPushButton(this)), Button2(new QPushButton(this))
{
    setObjectName(QStringLiteral("TProductSelectFrm"));
    QFont dialogFont = font();
    dialogFont.setFamily(TDisplayFonts::UiFace);
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(kClientWidth, kClientHeight);
    m_header->SetIcon(kHeaderPicture);

    auto *categories = new QWidget(this);
    categories->setObjectName(QStringLiteral("CategoryButtons1"));
    categories->setFixedWidth(kCategoryWidth);
    // Without this the widget would not paint the white set in its palette.
    categories->setAutoFillBackground(true);
    QPalette white = categories->palette();
    white.setColor(QPalette::Window, TSettingsColors::CategoryBackground());
    categories->setPalette(white);
    auto *categoryColumn = new QVBoxLayout(categories);
    categoryColumn->setContentsMargins(0, 0, 0, 0);
    categoryColumn->setSpacing(0);
    CategoryButtons1->setExclusive(true);
    // The series number becomes the button's id. CategoryButtons, ShowProductGroup and Retranslate
    // look the buttons up by it and count on one for every series.
    for (int series = 0; series < TProductSelection::kSeriesCount; ++series) {
        auto *button = new TCategoryCaptionButton(categories);
        CategoryButtons1->addButton(button, series);
        categoryColumn->addWidget(button);
    }
    categoryColumn->addStretch(1);
    // idClicked comes only from a click, so the setChecked in ShowProductGroup does not lead back
    // into ButtonClick.
    connect(CategoryButtons1, &QButtonGroup::idClicked, this, [this](int series) { ButtonClick(series); });

    m_productPane->setObjectName(QStringLiteral("CategoryButtons6"));
    m_productPane->setAutoFillBackground(true);
    m_productPane->setPalette(white);
    m_productLayout->setContentsMargins(kButtonGap, kButtonGap, kButtonGap, kButtonGap);
    m_productLayout->setSpacing(kButtonGap);
    auto *productScroll = new QScrollArea(this);
    // The pane follows the width of the visible area, which makes the flow layout wrap its buttons
    // there. With the horizontal bar off, only the height can scroll.
    productScroll->setWidgetResizable(true);
    productScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    productScroll->setWidget(m_productPane); // the scroll area owns the pane
    CategoryButtons6->setExclusive(true);
    connect(CategoryButtons6, &QButtonGroup::idClicked, this,
            [this](int position) { ProductClick(position); });

    ProductOkBtn->setObjectName(QStringLiteral("ProductOkBtn"));
    ProductOkBtn->setDefault(true);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(ProductOkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto *lists = new QHBoxLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(0);
    lists->addWidget(categories);
    lists->addWidget(productScroll, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 6);
    buttons->setSpacing(kDialogButtonSpacing);
    buttons->addStretch(1);
    buttons->addWidget(ProductOkBtn);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Comes last, because it sets texts on the header, the category buttons and both dialog
    // buttons.
    Retranslate();
}

TProductSelectFrm::~TProductSelectFrm() = default;

// Breaks the caption into lines of at most width and ends after kCaptionLineCount of them. If only
// "Three Points" fits on the first line of "Three Points Micrometer", the second takes
// "Micrometer", shortened if it is too wide itself. A caption that fits on one line gives one
// entry.
QStringList TProductSelectFrm::CaptionLines(const QString &caption, const QFont &font, int width)
{
    QTextLayout layout(caption, font);
    QTextOption option;
    // Breaks between words where possible, and inside a word that is wider than the line on its
    // own.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Must come before textLength is read: the width decides how much text the line takes and
        // where the next one starts.
        line.setLineWidth(width);
        if (lines.size() == kCaptionLineCount - 1) {
            // The last line takes all that is left, cut with an ellipsis.
            const QString rest = caption.mid(line.textStart()).trimmed();
            lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        // Trimmed, because the space at the break belongs to the line and would shift the centred
        // text.
        lines.append(caption.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

bool TProductSelectFrm::TryGetSelectProductInfo(ProductInfoPtr &selectProduct)
{
    return m_selection.TryGetSelectProductInfo(selectProduct);
}

QList<QAbstractButton *> TProductSelectFrm::CategoryButtons() const
{
    QList<QAbstractButton *> buttons;
    for (int series = 0; series < TProductSelection::kSeriesCount; ++series)
        buttons.append(CategoryButtons1->button(series));
    return buttons;
}

void TProductSelectFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window also sends a show event, a spontaneous one; the list is not
    // rebuilt for that.
    if (!event->spontaneous())
        FormShow();
}

void TProductSelectFrm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

// The groups must be filled before one is shown, since ShowProductGroup reads only m_groups.
void TProductSelectFrm::FormShow()
{
    RebuildProductList();
    ShowProductGroup(m_selection.ImageIndex());
}

void TProductSelectFrm::RebuildProductList()
{
    m_selection.RebuildProductList();
    FillProductButtons();
}

// Loads the pictures of all categories at once, so that changing the category needs no further
// loading. The buttons on screen hold their own pixmap, so clearing a group here does not disturb
// them.
void TProductSelectFrm::FillProductButtons()
{
    // Passed on so that the pictures can suit the screen's scaling. It is read at each fill, as
    // the dialog may be shown on another screen next time.
    const qreal ratio = devicePixelRatioF();
    for (int series = 0; series < TProductSelection::kSeriesCount; ++series) {
        std::vector<TProductButtonData> &group = m_groups[static_cast<std::size_t>(series)];
        group.clear();
        for (const ProductInfoPtr &product : m_selection.SeriesProducts(series)) {
            QPixmap picture =
                ProductPicture ? ProductPicture(product->ProductImgName, kPictureSize, ratio) : QPixmap();
            if (picture.isNull())
                DebugOutput(QStringLiteral("[DBG] TProductSelectFrm Image set error. product image name : ")
                            + product->ProductImgName);
            // Added even without a picture: the entry's position becomes the button's id, and
            // leaving one out would shift all that follow.
            group.push_back({product, std::move(picture)});
        }
    }
}

// Replaces the buttons in the right pane with those of the series. A number outside the range
// leaves the pane empty.
void TProductSelectFrm::ShowProductGroup(int series)
{
    RemoveProductButtons();
    if (QAbstractButton *category = CategoryButtons1->button(series))
        category->setChecked(true);
    if (series < 0 || series >= TProductSelection::kSeriesCount)
        return;
    int position = 0;
    for (const TProductButtonData &entry : m_groups[static_cast<std::size_t>(series)]) {
        // The dialog's small face, so that two caption lines fit under the picture.
        auto *button = new TProductPictureButton(entry.Picture, entry.Product->Name, font(), m_productPane);
        button->setToolTip(entry.Product->Name);
        // Ids run from 0 in the order of the group; ProductClick hands them to m_selection as
        // positions.
        CategoryButtons6->addButton(button, position++);
        m_productLayout->addWidget(button);
        m_productButtons.append(button);
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
    }
    m_productPane->updateGeometry();
}

void TProductSelectFrm::RemoveProductButtons()
{
    for (QAbstractButton *button : std::as_const(m_productButtons)) {
        // Taken out of the group at once, since the button lives on until deleteLater takes
        // effect. The next buttons use the same ids from 0, and button(position) could otherwise
        // find the old one.
        CategoryButtons6->removeButton(button);
        m_productLayout->removeWidget(button);
        // Without this the old button would stay visible over the new ones until it is deleted.
        button->hide();
        // Later: the button may be the one whose click led here.
        button->deleteLater();
    }
    m_productButtons.clear();
}

void TProductSelectFrm::ButtonClick(int series)
{
    if (series < 0 || series >= TProductSelection::kSeriesCount)
        return;
    // m_selection must learn of the series first, as the next ProductClick gives it only a
    // position, without a series.
    m_selection.ButtonClick(series, SeriesCaption(series));
    ShowProductGroup(series);
}

void TProductSelectFrm::ProductClick(int position)
{
    if (!m_selection.ProductClick(position))
        return;
    // A click has already checked the button; this covers a direct call of ProductClick. The
    // dialog then closes as if OK had been pressed.
    if (QAbstractButton *button = CategoryButtons6->button(position))
        button->setChecked(true);
    accept();
}

void TProductSelectFrm::Retranslate()
{
    setWindowTitle(tr("Product Selection Screen"));
    m_header->SetTexts(tr("Product Selection Screen"),
                       tr("Set the products displayed in the connection list"), tr("Product List"));
    for (int series = 0; series < TProductSelection::kSeriesCount; ++series)
        CategoryButtons1->button(series)->setText(SeriesCaption(series));
    ProductOkBtn->setText(tr("OK"));
    Button2->setText(tr("Cancel"));
}

} // namespace davro
