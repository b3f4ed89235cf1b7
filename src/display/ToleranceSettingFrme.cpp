#include "display/ToleranceSettingFrme.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <memory>

namespace davro {

namespace {

std::size_t IndexOf(TToleranceEdit which)
{
    return static_cast<std::size_t>(which);
}

constexpr std::array kEdits{TToleranceEdit::LowerLimit, TToleranceEdit::Preset, TToleranceEdit::UpperLimit,
                            TToleranceEdit::BaselineValue};

// Focus that goes to a popup or leaves with the whole window does not leave
// the edit: the user comes back to it.
bool LeavesTheEdit(const QFocusEvent &focus)
{
    return focus.reason() != Qt::PopupFocusReason && focus.reason() != Qt::ActiveWindowFocusReason;
}

bool IsPrintable(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The texts never get smaller than this, however small the strip.
constexpr int kMinTextPixels = 8;

// The widths of the four labels, and the left edges the row of labels and
// edits gets from them (w the frame's width, gw the tolerance group's).
struct TRowLabelWidths {
    int Label1 = 0;
    int Label2 = 0;
    int Baseline = 0;
    int Label3 = 0;
};

struct TRowPlaces {
    int Label1, LowerEdit, Label2, PresetEdit, Label3, UpperEdit, End;
};

TRowPlaces PlaceRow(int w, int gw, const TRowLabelWidths &labels)
{
    const int editWidth = gw / 6;
    TRowPlaces row{};
    row.Label1 = gw / 25;
    row.LowerEdit = w / 70 + row.Label1 + labels.Label1;
    row.Label2 = gw / 22 + row.LowerEdit + editWidth;
    row.PresetEdit = row.Label2 + w / 70 + std::max(labels.Label2, labels.Baseline);
    row.Label3 = gw / 22 + row.PresetEdit + editWidth;
    row.UpperEdit = w / 60 + row.Label3 + labels.Label3;
    row.End = row.UpperEdit + editWidth;
    return row;
}

// The width a label takes for its text in the font.
int LabelWidth(const QLabel &label, const QFont &font)
{
    const QMargins margins = label.contentsMargins();
    return QFontMetrics(font).horizontalAdvance(label.text()) + margins.left() + margins.right()
           + 2 * label.margin();
}

QFont WithPixels(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TToleranceSettingFrme::TToleranceSettingFrme(QWidget *parent)
    : QWidget(parent), m_toleranceSettingGroup(new QGroupBox(this)),
      m_label1(new QLabel(m_toleranceSettingGroup)), m_label2(new QLabel(m_toleranceSettingGroup)),
      m_label3(new QLabel(m_toleranceSettingGroup)),
      m_baselineValueLabel(new QLabel(m_toleranceSettingGroup)), m_groupBox2(new QGroupBox(this)),
      m_fileTypeComboBox(new QComboBox(m_groupBox2))
{
    m_toleranceSettingGroup->setObjectName(QStringLiteral("ToleranceSettingGroup"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_baselineValueLabel->setObjectName(QStringLiteral("BaselineValueLabel"));
    AddEdit(TToleranceEdit::LowerLimit, QStringLiteral("LowerLimitEdit"));
    AddEdit(TToleranceEdit::Preset, QStringLiteral("PresetValueEdit"));
    AddEdit(TToleranceEdit::UpperLimit, QStringLiteral("UpperLimitEdit"));
    AddEdit(TToleranceEdit::BaselineValue, QStringLiteral("BaselineValueEdit"));
    m_groupBox2->setObjectName(QStringLiteral("GroupBox2"));
    m_fileTypeComboBox->setObjectName(QStringLiteral("FileTypeComboBox"));

    // Spreadsheet, CSV, keystrokes: the positions are the record file types.
    m_fileTypeComboBox->addItems({QString(), QString(), QString()});
    m_fileTypeComboBox->setCurrentIndex(-1);
    connect(m_fileTypeComboBox, &QComboBox::activated, this,
            [this](int index) { m_input.ChangeFileType(index); });

    m_input.UpdateRecordFileType = [this](int deviceId, int recordFileType) {
        if (UpdateRecordFileType)
            UpdateRecordFileType(deviceId, recordFileType);
    };
    m_input.SendCmdSetTolerance = [this](int deviceId, const QString &low, const QString &high) {
        if (SendCmdSetTolerance)
            SendCmdSetTolerance(deviceId, low, high);
    };
    m_input.SendCmdSetTolStandard = [this](int deviceId, const QString &standard) {
        if (SendCmdSetTolStandard)
            SendCmdSetTolStandard(deviceId, standard);
    };
    m_input.SendCmdSetPreset = [this](int deviceId, const QString &preset) {
        if (SendCmdSetPreset)
            SendCmdSetPreset(deviceId, preset);
    };

    Initialize();
    // Laid out first at the size it is made for, not at a default size far
    // larger: fitting the texts to that would load faces of sizes never shown.
    resize(sizeHint());
    RetranslateUi();
}

QLineEdit *TToleranceSettingFrme::AddEdit(TToleranceEdit which, const QString &name)
{
    auto *edit = new QLineEdit(m_toleranceSettingGroup);
    edit->setObjectName(name);
    // What the user may put in is checked key by key and paste by paste
    // below; composed input, drops and selection pastes would bypass that.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setAcceptDrops(false);
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this,
            [this, which](const QPoint &position) { ShowContextMenu(which, position); });
    edit->installEventFilter(this);
    m_edits[IndexOf(which)] = edit;
    return edit;
}

void TToleranceSettingFrme::Initialize()
{
    m_input.Initialize();
}

void TToleranceSettingFrme::SetDeviceId(int deviceId)
{
    m_input.SetDeviceId(deviceId);
}

int TToleranceSettingFrme::GetDeviceId() const
{
    return m_input.GetDeviceId();
}

void TToleranceSettingFrme::SetToleranceTexts(const QString &low, const QString &preset, const QString &high,
                                              const QString &nominal)
{
    const std::array texts{low, preset, high, nominal};
    for (const TToleranceEdit which : kEdits) {
        LineEdit(which)->setText(texts[IndexOf(which)]);
        m_input.SetText(which, texts[IndexOf(which)]);
    }
}

void TToleranceSettingFrme::SetFileType(int filetype)
{
    m_input.SetFileType(filetype);
    if (filetype == m_input.GetRecordFileType())
        m_fileTypeComboBox->setCurrentIndex(filetype);
}

int TToleranceSettingFrme::GetRecordFileType() const
{
    return m_input.GetRecordFileType();
}

void TToleranceSettingFrme::SetToleranceGroupVisible(bool visible)
{
    m_toleranceSettingGroup->setVisible(visible);
}

void TToleranceSettingFrme::SetEditorsEnabled(bool enabled)
{
    for (QLineEdit *edit : m_edits)
        edit->setEnabled(enabled);
    m_fileTypeComboBox->setEnabled(enabled);
}

void TToleranceSettingFrme::RetranslateUi()
{
    m_toleranceSettingGroup->setTitle(tr("Tolerance Setting Group"));
    m_label1->setText(tr("Lower"));
    m_label2->setText(tr("Preset"));
    m_label3->setText(tr("Upper"));
    m_baselineValueLabel->setText(tr("Nominal"));
    m_groupBox2->setTitle(tr("Recording Form"));
    m_fileTypeComboBox->setItemText(TToleranceInput::FileTypeExcel, tr("Excel"));
    m_fileTypeComboBox->setItemText(TToleranceInput::FileTypeCsv, tr("CSV"));
    m_fileTypeComboBox->setItemText(TToleranceInput::FileTypeKeyboard, tr("Keyboard"));
    Relayout();
}

QSize TToleranceSettingFrme::sizeHint() const
{
    return QSize(480, 72);
}

bool TToleranceSettingFrme::eventFilter(QObject *watched, QEvent *event)
{
    const std::optional<TToleranceEdit> which = EditOf(watched);
    if (!which)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Coming back from a popup or another window is no new entry; coming
        // back into another edit leaves the one the user was in.
        if (m_entered != which) {
            if (m_entered)
                Commit(*m_entered);
            m_entered = which;
            Enter(*which);
        }
        break;
    case QEvent::FocusOut:
        if (LeavesTheEdit(static_cast<const QFocusEvent &>(*event))) {
            m_entered.reset();
            Commit(*which);
        }
        break;
    case QEvent::KeyPress: {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            Commit(*which);
            return true;
        }
        if (key.matches(QKeySequence::Paste)) {
            Paste(*which);
            return true;
        }
        return KeyRefused(*which, key);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection unchecked.
        return static_cast<const QMouseEvent &>(*event).button() == Qt::MiddleButton;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TToleranceSettingFrme::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    // Another face or style: the texts' widths and the selector's insets change.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Relayout();
    QWidget::changeEvent(event);
}

void TToleranceSettingFrme::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TToleranceSettingFrme::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The groups' offsets follow the frame's own position.
    Relayout();
}

QLineEdit *TToleranceSettingFrme::LineEdit(TToleranceEdit which) const
{
    return m_edits[IndexOf(which)];
}

std::optional<TToleranceEdit> TToleranceSettingFrme::EditOf(const QObject *object) const
{
    for (const TToleranceEdit which : kEdits) {
        if (LineEdit(which) == object)
            return which;
    }
    return std::nullopt;
}

TToleranceSettingFrme::TSelection TToleranceSettingFrme::SelectionOf(TToleranceEdit which) const
{
    const QLineEdit *edit = LineEdit(which);
    if (!edit->hasSelectedText())
        return {edit->cursorPosition(), 0};
    return {edit->selectionStart(), edit->selectionLength()};
}

void TToleranceSettingFrme::SyncTexts()
{
    for (const TToleranceEdit which : kEdits)
        m_input.SetText(which, LineEdit(which)->text());
}

bool TToleranceSettingFrme::KeyRefused(TToleranceEdit which, const QKeyEvent &key)
{
    // Select all, copy, cut, undo: the edit's own shortcuts. Control with Alt
    // can be AltGr, which types characters.
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier))
        return false;
    if (key.key() == Qt::Key_Backspace) {
        const TSelection selection = SelectionOf(which);
        SyncTexts();
        return !m_input.AcceptsKey(which, TToleranceKeyFilter::Backspace, selection.Start, selection.Length);
    }
    const QString text = key.text();
    if (!IsPrintable(text))
        return false; // navigation, Tab, Delete, Escape
    return TextRefused(which, text);
}

bool TToleranceSettingFrme::TextRefused(TToleranceEdit which, const QString &text)
{
    const TSelection selection = SelectionOf(which);
    // At most MaxLength characters come from the user; texts the owner sets
    // are shown whole.
    if (LineEdit(which)->text().size() - selection.Length + text.size() > TToleranceInput::MaxLength)
        return true;
    SyncTexts();
    const bool accepted = text.size() == 1
                              ? m_input.AcceptsKey(which, text.front(), selection.Start, selection.Length)
                              : m_input.AcceptsText(which, text, selection.Start, selection.Length);
    return !accepted;
}

void TToleranceSettingFrme::Paste(TToleranceEdit which)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text().trimmed() : QString();
    if (!text.isEmpty() && !TextRefused(which, text))
        LineEdit(which)->insert(text);
}

void TToleranceSettingFrme::Enter(TToleranceEdit which)
{
    SyncTexts();
    m_input.Enter(which);
}

void TToleranceSettingFrme::Commit(TToleranceEdit which)
{
    SyncTexts();
    m_input.Commit(which);
    QLineEdit *edit = LineEdit(which);
    const QString shown = m_input.Text(which);
    if (edit->text() != shown)
        edit->setText(shown);
}

void TToleranceSettingFrme::ShowContextMenu(TToleranceEdit which, const QPoint &position)
{
    QLineEdit *edit = LineEdit(which);
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    for (QAction *action : menu->actions()) {
        if (action->menu())
            menu->removeAction(action); // inserting control characters
    }
    // The paste entry is the one wired to the edit's own paste (by name in
    // the Qt versions that wire it so).
    for (QAction *action : menu->actions()) {
        const bool wasPaste = disconnect(action, &QAction::triggered, edit, &QLineEdit::paste)
                              || disconnect(action, SIGNAL(triggered()), edit, SLOT(paste()));
        if (wasPaste)
            connect(action, &QAction::triggered, this, [this, which] { Paste(which); });
    }
    menu->exec(edit->mapToGlobal(position));
}

void TToleranceSettingFrme::Relayout()
{
    const int w = width();
    const int h = height();
    m_toleranceSettingGroup->setGeometry(x() / 20, y() / 25, w / 5 + w / 2, h - h / 20);
    m_groupBox2->setGeometry(w / 5 + w / 2 + w / 60, y() / 25, w / 30 + w / 4, h - h / 20);
    const int bw = m_groupBox2->width();
    const int bh = m_groupBox2->height();
    const QSize comboSize(bw / 2, bh / 3);
    m_fileTypeComboBox->setGeometry(QRect(QPoint((bw - comboSize.width()) / 2, bh / 3 + bh / 10), comboSize));

    // The style's paddings narrow the selector's text field.
    ensurePolished();
    ApplyTextPixels(FittingTextPixels());
    for (QLabel *label : {m_label1, m_label2, m_label3, m_baselineValueLabel})
        label->adjustSize();

    const int gw = m_toleranceSettingGroup->width();
    const int gh = m_toleranceSettingGroup->height();
    const QSize editSize(gw / 6, gh / 3);
    const int limitLabelTop = gh / 3 + gh / 8;
    const int limitEditTop = gh / 3 + gh / 10;
    const TRowPlaces row = PlaceRow(
        w, gw, {m_label1->width(), m_label2->width(), m_baselineValueLabel->width(), m_label3->width()});

    m_label1->move(row.Label1, limitLabelTop);
    LineEdit(TToleranceEdit::LowerLimit)->setGeometry(QRect(QPoint(row.LowerEdit, limitEditTop), editSize));
    m_label2->move(row.Label2, gh / 2 + gh / 8);
    m_baselineValueLabel->move(row.Label2, (gh / 8) * 2);
    LineEdit(TToleranceEdit::Preset)->setGeometry(QRect(QPoint(row.PresetEdit, m_label2->y()), editSize));
    LineEdit(TToleranceEdit::BaselineValue)
        ->setGeometry(QRect(QPoint(row.PresetEdit, m_baselineValueLabel->y()), editSize));
    m_label3->move(row.Label3, limitLabelTop);
    LineEdit(TToleranceEdit::UpperLimit)->setGeometry(QRect(QPoint(row.UpperEdit, limitEditTop), editSize));
}

int TToleranceSettingFrme::EntryLimit() const
{
    QStyleOptionComboBox option;
    option.initFrom(m_fileTypeComboBox);
    option.rect = QRect(QPoint(), m_fileTypeComboBox->size());
    // A focused selector may have the wider frame.
    option.state |= QStyle::State_HasFocus;
    return m_fileTypeComboBox->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_fileTypeComboBox)
        .width();
}

TToleranceSettingFrme::TFitInputs TToleranceSettingFrme::FitInputs() const
{
    TFitInputs inputs{width(), m_toleranceSettingGroup->width(), m_toleranceSettingGroup->height(), EntryLimit()};
    // The faces are taken without their sizes, which are what is chosen.
    for (const QLabel *label : {m_label1, m_label2, m_baselineValueLabel, m_label3}) {
        inputs.Texts.append(label->text());
        inputs.Faces.append(WithPixels(label->font(), 1).key());
    }
    for (int index = 0; index < m_fileTypeComboBox->count(); ++index)
        inputs.Texts.append(m_fileTypeComboBox->itemText(index));
    inputs.Faces.append(WithPixels(m_fileTypeComboBox->font(), 1).key());
    return inputs;
}

TToleranceSettingFrme::TTextPixels TToleranceSettingFrme::FittingTextPixels() const
{
    TFitInputs inputs = FitInputs();
    if (m_lastFit && m_lastFit->first == inputs)
        return m_lastFit->second;

    const int w = inputs.Width;
    const int gw = inputs.GroupWidth;
    // Half the edits' height leaves room for the edits' frames and padding.
    const int largest = std::max(kMinTextPixels, inputs.GroupHeight / 3 / 2);
    // The row ends no nearer the group's right edge than it starts from its left.
    const int rowLimit = gw - gw / 25;
    const auto rowFits = [&](int pixels) {
        const TRowLabelWidths labels{
            LabelWidth(*m_label1, WithPixels(m_label1->font(), pixels)),
            LabelWidth(*m_label2, WithPixels(m_label2->font(), pixels)),
            LabelWidth(*m_baselineValueLabel, WithPixels(m_baselineValueLabel->font(), pixels)),
            LabelWidth(*m_label3, WithPixels(m_label3->font(), pixels))};
        return PlaceRow(w, gw, labels).End <= rowLimit;
    };
    const int entryLimit = inputs.EntryLimit;
    const auto entriesFit = [&](int pixels) {
        const QFontMetrics metrics(WithPixels(m_fileTypeComboBox->font(), pixels));
        for (int index = 0; index < m_fileTypeComboBox->count(); ++index) {
            if (metrics.horizontalAdvance(m_fileTypeComboBox->itemText(index)) > entryLimit)
                return false;
        }
        return true;
    };

    // Texts widen with their size: the largest size that fits is searched
    // by halving, each size measured once (each new size loads a face).
    const auto largestFitting = [largest](const auto &fits) {
        if (fits(largest))
            return largest;
        int fitting = kMinTextPixels; // taken also when even it does not fit
        int tooLarge = largest;
        while (tooLarge - fitting > 1) {
            const int middle = fitting + (tooLarge - fitting) / 2;
            (fits(middle) ? fitting : tooLarge) = middle;
        }
        return fitting;
    };
    const TTextPixels pixels{largestFitting(rowFits), largestFitting(entriesFit)};
    m_lastFit.emplace(std::move(inputs), pixels);
    return pixels;
}

void TToleranceSettingFrme::ApplyTextPixels(const TTextPixels &pixels)
{
    if (pixels == m_textPixels)
        return;
    m_textPixels = pixels;
    // Only the size is the strip's own; the face follows the application.
    QFont rowFont;
    rowFont.setPixelSize(pixels.Row);
    for (QLabel *label : {m_label1, m_label2, m_label3, m_baselineValueLabel})
        label->setFont(rowFont);
    for (QLineEdit *edit : m_edits)
        edit->setFont(rowFont);
    QFont selectorFont;
    selectorFont.setPixelSize(pixels.Selector);
    m_fileTypeComboBox->setFont(selectorFont);
}

} // namespace davro
