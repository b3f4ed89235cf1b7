#pragma once

// The connection help: a modeless tool window that walks the user through
// connecting an ANT or Bluetooth LE instrument, one illustrated card per
// step, with Prev and Next. Which cards make up the walk comes from
// TConnectHelpSteps. Created once and reused.
//
// It is usually opened from the modal settings dialog. A window that is not
// a child of the modal dialog takes no input while that dialog is open, so
// Popup places the wizard over the active modal dialog for as long as that
// dialog shows; when the dialog goes, the wizard returns to its owner and
// stays open where it was.

#include "dialogs/ConnectHelpSteps.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace davro {

struct TConnectHelpCard;

class TConnectHelp : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 896;
    static constexpr int kClientHeight = 567;
    static constexpr QPoint kPosition{500, 0};
    static constexpr int kPictureSize = 96;

    // owner: the window the wizard belongs to when no modal dialog is open.
    explicit TConnectHelp(QWidget *owner = nullptr);
    ~TConnectHelp() override;

    // The product's series and connection method; true when the wizard has
    // a page for the method (ANT or Bluetooth LE), and only then is it to be
    // shown.
    bool SetProductInfo(int productSeries, int comType);

    // Shows the wizard without blocking, over the active modal dialog when
    // one is open, else over its owner; a wizard already open shows the
    // walk of the product now set, at the step it stands on.
    void Popup();

    const TConnectHelpSteps &Steps() const { return m_steps; }

    // What is on show: the page (TConnectHelpSteps::kAntPage or kBlePage),
    // the card of that page by card index, and the card's name.
    int ActivePage() const;
    int ActiveCard() const;
    QString ActiveCardName() const;
    // The sending text of the ANT data-transfer card as shown.
    QString SendMemoText() const;
    QPushButton &PrevButton() { return *ButtonPrev; }
    QPushButton &NextButton() { return *ButtonNext; }

    void ButtonNextClick();
    void ButtonPrevClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Adds the page of a connection method (TConnectHelpSteps::kAntPage or
    // kBlePage) with its cards; the stack of those cards.
    QStackedWidget *AddMethodPage(int page);
    QWidget *BuildCard(const TConnectHelpCard &card, QWidget *parent);
    QLabel *TranslatedLabel(const char *sourceText, QWidget *parent);
    QStackedWidget *CardPanel(int page) const;
    void FormShow();
    void ShowSendMemo();
    void ShowStep();
    void UpdateNextButton();
    void Retranslate();
    // Makes host the wizard's parent window, keeping its place and whether
    // it shows.
    void MoveOver(QWidget *host);

    TConnectHelpSteps m_steps;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_modalHost; // the modal dialog the wizard sits over, if any

    QStackedWidget *PageControl1;
    QStackedWidget *CardPanelANT;
    QStackedWidget *CardPanelBLE;
    QLabel *Memo9 = nullptr;
    int m_memoSeries; // the series whose sending text Memo9 holds
    QLabel *m_note;
    QPushButton *ButtonPrev;
    QPushButton *ButtonNext;
    // Labels showing a source text, retranslated on a language change.
    std::vector<std::pair<QLabel *, const char *>> m_texts;
};

} // namespace davro
