/*
 * Runs a modal search window in which m_search holds the scan state and the address list, and the
 * widgets mirror it. A click on Search starts m_search and then ScanTimer; each timeout moves the
 * progress on until the search ends by itself or a button cuts it short. Addresses come in through
 * AddDeviceName. OK, a double click, Cancel and Escape all close through done(), which halts
 * whatever is still scanning. In each handler the search is told first and the widgets are
 * refreshed from it afterwards.
 */
#include "dialogs/BLESelectFrm.h"

#include "display/DisplayFonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace davro {

namespace {

constexpr int kListWidth = 320;
constexpr int kListHeight = 200;

} // namespace

TBLESelectFrm::TBLESelectFrm(QWidget *parent, std::chrono::milliseconds scanTick)
    : QDialog(parent), OKButton(new QPushButton(this)), SearchButton(new QPushButton(this)),
      CancelButton(new QPushButton(this)), ProgressBarBLE(new QProgressBar(this)),
      ScanTimer(new QTimer(this)), BLEListBox(new QListWidget(this)), m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("TBLESelectFrm"));
    QFont formFont = font();
    formFont.setFamily(TDisplayFonts::UiFace);
    setFont(formFont);

    OKButton->setObjectName(QStringLiteral("OKButton"));
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    ProgressBarBLE->setObjectName(QStringLiteral("ProgressBarBLE"));
    ProgressBarBLE->setRange(0, TBleSearch::kProgressMax);
    ProgressBarBLE->setTextVisible(false);
    BLEListBox->setObjectName(QStringLiteral("BLEListBox"));
    BLEListBox->setMinimumSize(kListWidth, kListHeight);
    m_status->setObjectName(QStringLiteral("BLEStatus"));
    m_status->setWordWrap(true);
    m_status->setTextFormat(Qt::PlainText);
    m_status->hide();
    ScanTimer->setInterval(scanTick);

    connect(SearchButton, &QPushButton::clicked, this, [this] { SearchButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    connect(ScanTimer, &QTimer::timeout, this, [this] { ScanTimerTimer(); });
    // Clearing the list can report row -1, which Select ignores, so the search's own row is left
    // as it was.
    connect(BLEListBox, &QListWidget::currentRowChanged, this, [this](int row) { m_search.Select(row); });
    connect(BLEListBox, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { BLEListBoxDblClick(BLEListBox->row(item)); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SearchButton);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BLEListBox, 1);
    layout->addWidget(ProgressBarBLE);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    // The window follows its size hint, so it grows when m_status appears and shrinks again when
    // the label is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Retranslate();
    ShowProgress();
}

TBLESelectFrm::~TBLESelectFrm() = default;

std::optional<QString> TBLESelectFrm::SelectAddress(int productType)
{
    SetProductType(productType);
    // Blocks until done() runs. After a rejection SelectedItem() could still hold the address of
    // an earlier choice, so it is not returned.
    if (exec() != Accepted)
        return std::nullopt;
    return SelectedItem();
}

void TBLESelectFrm::AddDeviceName(const QString &DevName)
{
    // The search must hold the address first: setCurrentRow below takes its row from there and
    // triggers Select, which checks the row against the search's list.
    m_search.AddDeviceName(DevName);
    BLEListBox->addItem(DevName);
    BLEListBox->setCurrentRow(m_search.SelectedRow());
}

void TBLESelectFrm::SearchButtonClick()
{
    m_lastStart = m_search.SearchButtonClick();
    ShowStatus();
    if (m_lastStart != TBleSearchStart::Started)
        return;
    // Rebuilt from the search, which emptied its list on starting; an address reported during the
    // start call itself is kept this way.
    ShowDevices();
    ShowProgress();
    ScanTimer->start();
}

void TBLESelectFrm::ScanTimerTimer()
{
    const TBleSearchTick tick = m_search.ScanTimerTimer();
    ShowProgress();
    switch (tick) {
    case TBleSearchTick::Running: return;
    // Idle and Found only end the ticking: after Found the dialog stays open so that an address
    // can be picked.
    case TBleSearchTick::Idle:
    case TBleSearchTick::Found: ScanTimer->stop(); return;
    case TBleSearchTick::NothingFound:
        ScanTimer->stop();
        CancelButtonClick();
        return;
    }
}

void TBLESelectFrm::OKButtonClick()
{
    const std::optional<QString> chosen = m_search.OKButtonClick();
    ScanTimer->stop();
    if (chosen)
        accept();
    else
        QDialog::reject();
}

void TBLESelectFrm::CancelButtonClick()
{
    m_search.CancelButtonClick();
    ScanTimer->stop();
    ShowProgress();
    // Calls the base class directly, because the reject() override leads back here and would
    // recurse without end.
    QDialog::reject();
}

void TBLESelectFrm::BLEListBoxDblClick(int row)
{
    if (!m_search.BLEListBoxDblClick(row))
        return;
    ScanTimer->stop();
    accept();
}

void TBLESelectFrm::reject()
{
    CancelButtonClick();
}

void TBLESelectFrm::done(int result)
{
    // Only a running search is cancelled, so one that ran to its end keeps its full progress bar.
    if (m_search.Scanning())
        m_search.CancelButtonClick();
    ScanTimer->stop();
    ShowProgress();
    QDialog::done(result);
}

void TBLESelectFrm::ShowDevices()
{
    BLEListBox->clear();
    BLEListBox->addItems(m_search.Devices());
    BLEListBox->setCurrentRow(m_search.SelectedRow());
}

void TBLESelectFrm::ShowProgress()
{
    ProgressBarBLE->setValue(m_search.Progress());
    // A search runs to its end or to Cancel: it is not started again meanwhile.
    SearchButton->setEnabled(!m_search.Scanning());
}

QString TBLESelectFrm::StatusText() const
{
    // isHidden() tests the label's own flag; isVisible() would also be false whenever the dialog
    // itself is not on screen.
    return m_status->isHidden() ? QString() : m_status->text();
}

void TBLESelectFrm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

void TBLESelectFrm::Retranslate()
{
    setWindowTitle(tr("BLE Device Search"));
    OKButton->setText(tr("OK"));
    SearchButton->setText(tr("Search Start"));
    CancelButton->setText(tr("Cancel"));
    ShowStatus();
}

void TBLESelectFrm::ShowStatus()
{
    // m_lastStart is kept so that a language change can build the message again. For a started
    // search the old text stays in the label, which is merely hidden.
    switch (m_lastStart) {
    case TBleSearchStart::AdapterMissing:
        m_status->setText(
            tr("No Bluetooth adapter was found on this computer. Connect one and search again."));
        break;
    case TBleSearchStart::AdapterOff:
        m_status->setText(
            tr("The Bluetooth adapter is switched off. Switch it on (bluetoothctl power on) and "
               "search again."));
        break;
    case TBleSearchStart::Started:
    case TBleSearchStart::AlreadyRunning: break;
    }
    m_status->setVisible(m_lastStart == TBleSearchStart::AdapterMissing
                         || m_lastStart == TBleSearchStart::AdapterOff);
}

} // namespace davro
