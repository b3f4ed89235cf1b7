/*
 * Shows the rows of a TDeviceList as widgets in category panels and forwards the user's actions to
 * that list. AddCommList builds a widget from the state the list returns; later changes come back
 * through the ShowRow callback, which finds the widget by device id and gives it the new state.
 * The row widgets sit in one TRowBox per category, in the order they were added. Adding and
 * clearing rows leave the panels' sizes alone, so CollapsedNoDevice has to be called afterwards to
 * fit them to their rows.
 */
#include "display/CommunicationListFrame.h"

#include "display/CategoryAccordion.h"
#include "display/MeasureNameDispPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace davro {

namespace {

// The translation context of the panel's texts.
constexpr const char *kContext = "TCommunicationListFrme";

// The category panels, top to bottom, by product series.
struct TCategoryNames {
    // Panel and Box are fixed names handed to AddPanel; only Caption is translated.
    const char *Panel;
    const char *Box;
    const char *Caption; // source text, context "TCommunicationListFrme"
};

// The position of an entry is its category index. It must agree with the Category of a row state
// and with the order of the counts and heights from TDeviceListLayout, so reordering the entries
// would put rows under the wrong caption. QT_TRANSLATE_NOOP only marks the text; Retranslate looks
// it up.
constexpr std::array<TCategoryNames, TDeviceListLayout::kCategoryCount> kCategories{{
    {"VernierCaliperGroup", "VernierCaliperScrollBox",
     QT_TRANSLATE_NOOP("TCommunicationListFrme", "Vernier Caliper")},
    {"MicrometerGroup", "MicrometerScrollBox", QT_TRANSLATE_NOOP("TCommunicationListFrme", "Micrometer")},
    {"ThreePMicrometerGroup", "ThreePMicrometerScrollBox",
     QT_TRANSLATE_NOOP("TCommunicationListFrme", "Three Points Micrometer")},
    {"DigitalIndicatorGroup", "DigitalIndicatorScrollBox",
     QT_TRANSLATE_NOOP("TCommunicationListFrme", "Digital Indicator")},
    {"TestIndicator", "TestIndicatorScrollBox",
     QT_TRANSLATE_NOOP("TCommunicationListFrme", "Test Indicator")},
    {"DegitalLevelGroup", "DegitalLevelScrollBox",
     QT_TRANSLATE_NOOP("TCommunicationListFrme", "Digital Level")},
    {"DigitalAngleMeterGroup", "DigitalAngleMeterScrollBox",
     QT_TRANSLATE_NOOP("TCommunicationListFrme", "Digital Angle Meter")},
}};

constexpr int kPreferredHeight = 600;

} // namespace

// The content of a category's scroll box: its rows, each as wide as the
// box, one below the other every row pitch.
class TCommunicationListFrme::TRowBox : public QWidget {
public:
    explicit TRowBox(QWidget *parent = nullptr) : QWidget(parent) {}

    const std::vector<TMeasureNameDispFrme *> &Rows() const { return m_rows; }

    void Append(TMeasureNameDispFrme *row)
    {
        m_rows.push_back(row);
        // The rows are placed by hand, without a layout that could report a size, so the box
        // states its own height for the scroll area. It ends at the bottom of the last row: with
        // three rows, RowTop(2) + kRowHeight.
        setMinimumHeight(TDeviceListLayout::RowTop(static_cast<int>(m_rows.size()) - 1)
                         + TDeviceListLayout::kRowHeight);
        // Needs the row to be in m_rows already, because Place looks it up by index.
        Place(static_cast<int>(m_rows.size()) - 1);
        row->show();
    }

    // The rows go at once; they are freed once the event that may have
    // come from one of them has been handled.
    void Clear()
    {
        for (TMeasureNameDispFrme *row : m_rows) {
            row->hide();
            row->deleteLater();
        }
        m_rows.clear();
        // Drops the height demanded by the old rows, so an emptied box leaves nothing to scroll
        // to.
        setMinimumHeight(0);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Only the width of the rows follows the box; their tops depend on the index alone.
        for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
            Place(i);
    }

private:
    void Place(int index)
    {
        m_rows[static_cast<std::size_t>(index)]->setGeometry(0, TDeviceListLayout::RowTop(index), width(),
                                                             TDeviceListLayout::kRowHeight);
    }

    // The pointers do not own the rows: AddCommList creates each one as a child of its box, and Qt
    // frees it with the box unless Clear has done so before.
    std::vector<TMeasureNameDispFrme *> m_rows;
};

// m_list can take this widget as its callbacks because base classes are constructed before
// members.
TCommunicationListFrme::TCommunicationListFrme(QWidget *parent) : QFrame(parent), m_list(*this)
{
    setObjectName(QStringLiteral("CommunicationListFrme"));
    // Capturing this is sound because m_list is a member and ends with the widget.
    m_list.ShowRow = [this](const TDeviceRowState &row) { ShowRow(row); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_group = new TCategoryAccordion(this);
    m_group->setObjectName(QStringLiteral("MeasureCategoryGroup"));
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        // Created without a parent, since AddPanel takes it over as the content of the scroll box.
        m_rowBoxes[i] = new TRowBox;
        // Panels are appended in table order, so the panel index equals the category index and the
        // returned value is not needed.
        m_group->AddPanel(QLatin1String(kCategories[i].Panel), QLatin1String(kCategories[i].Box),
                          m_rowBoxes[i], TDeviceListLayout::kInitialPanelHeight);
    }
    connect(m_group, &TCategoryAccordion::expandedChanged, this, [this] { Refresh(); });
    // The stretch gives spare height to the categories; the batch controls below keep their own.
    layout->addWidget(m_group, 1);

    auto *batchPanel = new QFrame(this);
    batchPanel->setObjectName(QStringLiteral("BatchRecordPanel"));
    auto *batch = new QGridLayout(batchPanel);
    batch->setContentsMargins(4, 4, 4, 4);
    m_batchRecordLabel = new QLabel(batchPanel);
    m_batchRecordLabel->setObjectName(QStringLiteral("BatchRecordLabel"));
    m_batchRecordMethod = new QComboBox(batchPanel);
    m_batchRecordMethod->setObjectName(QStringLiteral("BatchRecordMethodComboBox"));
    m_batchRecordButton = new QPushButton(batchPanel);
    m_batchRecordButton->setObjectName(QStringLiteral("BatchRecordButton"));
    m_timerResetButton = new QPushButton(batchPanel);
    m_timerResetButton->setObjectName(QStringLiteral("TimerResetButton"));
    batch->addWidget(m_batchRecordLabel, 0, 0);
    batch->addWidget(m_batchRecordMethod, 0, 1);
    batch->addWidget(m_batchRecordButton, 1, 0);
    batch->addWidget(m_timerResetButton, 1, 1);
    layout->addWidget(batchPanel);

    connect(m_batchRecordButton, &QPushButton::clicked, this, [this] { Execution_BatchRecord(); });
    connect(m_timerResetButton, &QPushButton::clicked, this, [this] { Execution_TimerReset(); });

    // Comes last because it sets texts on the panels, the label and the buttons, which must all
    // exist by now.
    Retranslate();
}

TCommunicationListFrme::~TCommunicationListFrme() = default;

void TCommunicationListFrme::AddCommList(const TDeviceInfo &device)
{
    const std::optional<TDeviceRowState> added = m_list.AddCommList(device);
    // The list decides whether the device gets a row. When it returns nothing, no widget is made,
    // so the boxes do not show a row the list lacks.
    if (!added)
        return;
    TRowBox *box = m_rowBoxes[static_cast<std::size_t>(added->Category)];
    auto *row = new TMeasureNameDispFrme(box);
    // Filled before Append shows it, so the row does not appear empty.
    row->SetRow(*added);
    connect(row, &TMeasureNameDispFrme::buttonClicked, this, [this](int id) { m_list.ButtonClicked(id); });
    connect(row, &TMeasureNameDispFrme::nameClicked, this, [this](int id) { m_list.NameClicked(id); });
    box->Append(row);
}

// Empties the list and the boxes together, so that no widget is left for a device the list has
// dropped.
void TCommunicationListFrme::ClearCommList()
{
    m_list.ClearCommList();
    for (TRowBox *box : m_rowBoxes)
        box->Clear();
}

void TCommunicationListFrme::CollapsedNoDevice()
{
    // Taken once, so that the open state and the heights are worked out from the same rows.
    const TDeviceListLayout::TRowCounts counts = m_list.RowCounts();
    for (int i = 0; i < TDeviceListLayout::kCategoryCount; ++i)
        m_group->SetExpanded(i, TDeviceListLayout::IsExpanded(counts[static_cast<std::size_t>(i)]));
    // PanelHeights may return nothing; the panels then keep the heights they had.
    if (const auto heights = TDeviceListLayout::PanelHeights(counts)) {
        for (int i = 0; i < TDeviceListLayout::kCategoryCount; ++i)
            m_group->SetPanelHeight(i, (*heights)[static_cast<std::size_t>(i)]);
    }
}

void TCommunicationListFrme::ChangeConnectImage(int deviceId, int connectStatus)
{
    m_list.ChangeConnectImage(deviceId, connectStatus);
}

void TCommunicationListFrme::SetActivePanel(int selectDeviceId)
{
    m_list.SetActivePanel(selectDeviceId);
}

void TCommunicationListFrme::ChangeDeviceName(int deviceId, const QString &newName)
{
    m_list.ChangeDeviceName(deviceId, newName);
}

bool TCommunicationListFrme::ContainFrameName(const QString &name) const
{
    return m_list.ContainFrameName(name);
}

void TCommunicationListFrme::ResetScrollBarPos()
{
    m_group->ResetScrollBarPos();
}

void TCommunicationListFrme::Refresh()
{
    // A scroll area draws its content in its viewport, so the viewport is what needs the update,
    // here and for each scroll box.
    m_group->viewport()->update();
    for (int i = 0; i < m_group->PanelCount(); ++i)
        m_group->ScrollBox(i)->viewport()->update();
    for (const TRowBox *box : m_rowBoxes) {
        for (TMeasureNameDispFrme *row : box->Rows()) {
            row->update();
            row->ConnectDisConnectButton()->update();
        }
    }
}

int TCommunicationListFrme::ConnectDevice(int deviceId)
{
    return m_list.ConnectDevice(deviceId);
}

void TCommunicationListFrme::ConnectDeviceByID(int deviceId)
{
    m_list.ConnectDeviceByID(deviceId);
}

void TCommunicationListFrme::ConnectDeviceAll()
{
    m_list.ConnectDeviceAll();
}

void TCommunicationListFrme::DisconnectDevice(int deviceId)
{
    m_list.DisconnectDevice(deviceId);
}

void TCommunicationListFrme::DisconnectDeviceByID(int deviceId)
{
    m_list.DisconnectDeviceByID(deviceId);
}

void TCommunicationListFrme::DisconnectDeviceAll()
{
    m_list.DisconnectDeviceAll();
}

void TCommunicationListFrme::SetBatchRecordMethods(const QStringList &texts)
{
    // Remembered before clear, which resets the index to -1. With position 2 and three new texts,
    // the third is selected again; with two new texts, the range check skips the restore.
    const int position = m_batchRecordMethod->currentIndex();
    m_batchRecordMethod->clear();
    m_batchRecordMethod->addItems(texts);
    if (position >= 0 && position < m_batchRecordMethod->count())
        m_batchRecordMethod->setCurrentIndex(position);
}

void TCommunicationListFrme::SetBatchRecordMethod(int position)
{
    m_batchRecordMethod->setCurrentIndex(position);
}

int TCommunicationListFrme::BatchRecordMethod() const
{
    return m_batchRecordMethod->currentIndex();
}

void TCommunicationListFrme::Execution_BatchRecord()
{
    // The position is -1 while no method is selected, and it is passed on as it is.
    m_list.Execution_BatchRecord(BatchRecordMethod());
}

void TCommunicationListFrme::Execution_TimerReset()
{
    m_list.Execution_TimerReset();
}

TMeasureNameDispFrme *TCommunicationListFrme::Row(int deviceId) const
{
    // Searches the widgets box by box, asking each for its device id, so there is no separate
    // index to keep in step when rows come and go.
    for (const TRowBox *box : m_rowBoxes) {
        for (TMeasureNameDispFrme *row : box->Rows()) {
            if (row->DeviceId() == deviceId)
                return row;
        }
    }
    return nullptr;
}

QSize TCommunicationListFrme::sizeHint() const
{
    // Does not depend on the rows, so adding or clearing devices leaves the preferred size of the
    // panel unchanged.
    return {TDeviceListLayout::kFrameWidth, kPreferredHeight};
}

void TCommunicationListFrme::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QFrame::changeEvent(event);
}

// Leaves out the texts in the method combo box: the owner supplies those again, translated,
// through SetBatchRecordMethods.
void TCommunicationListFrme::Retranslate()
{
    // The context can be a variable here because the captions were already marked for translation
    // in kCategories.
    for (std::size_t i = 0; i < kCategories.size(); ++i)
        m_group->SetCaption(static_cast<int>(i),
                            QCoreApplication::translate(kContext, kCategories[i].Caption));
    // Literal contexts, so that the translation tools find these texts.
    m_batchRecordLabel->setText(QCoreApplication::translate("TCommunicationListFrme", "Batch Rec Form"));
    m_batchRecordButton->setText(QCoreApplication::translate("TCommunicationListFrme", "Batch Rec"));
    m_timerResetButton->setText(QCoreApplication::translate("TCommunicationListFrme", "Timer Reset"));
}

void TCommunicationListFrme::ShowRow(const TDeviceRowState &row)
{
    // A state for a device that has no widget yet, or no longer has one, is ignored.
    if (TMeasureNameDispFrme *shown = Row(row.DeviceId))
        shown->SetRow(row);
}

} // namespace davro
