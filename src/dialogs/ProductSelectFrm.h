#pragma once

// The product selection dialog of the instrument registration: the seven
// instrument categories on the left, the products of the chosen category on
// the right as picture buttons, OK and Cancel below. A click on a product
// selects it and closes the dialog with OK; the caller then reads the
// product with TryGetSelectProductInfo. Created once and reused: every show
// builds the catalogue anew, so that the names follow the interface
// language, and shows the category shown last.

#include "dialogs/ProductSelection.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QFont;
class QPushButton;
class QWidget;

namespace davro {

class TButtonFlowLayout;
class TSettingsPageHeader;

// The picture of a product button: a null pixmap when there is none.
using TFunc_ProductPicture = std::function<QPixmap(const QString &name, const QSize &size, qreal ratio)>;

class TProductSelectFrm : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 967;
    static constexpr int kClientHeight = 631;
    static constexpr int kCategoryWidth = 392;
    static constexpr int kCategoryHeight = 32;
    static constexpr QSize kProductButtonSize{120, 100};
    static constexpr QSize kPictureSize{60, 60};

    explicit TProductSelectFrm(QWidget *parent = nullptr);
    ~TProductSelectFrm() override;

    // The product clicked since the last read; see TProductSelection.
    bool TryGetSelectProductInfo(ProductInfoPtr &selectProduct);

    const TProductSelection &Selection() const { return m_selection; }

    // A product caption as its button shows it: wrapped on word boundaries
    // (a word wider than the line breaks anywhere) into at most two lines of
    // that width, the last one cut with an ellipsis when the rest does not fit.
    static QStringList CaptionLines(const QString &caption, const QFont &font, int width);

    // Where the product pictures come from: the program's pictures unless
    // replaced. Used at the next show.
    TFunc_ProductPicture ProductPicture;

    // The category buttons in series order, and the product buttons of the
    // category on show in catalogue order.
    QList<QAbstractButton *> CategoryButtons() const;
    QList<QAbstractButton *> ProductButtons() const { return m_productButtons; }
    QPushButton &OkButton() { return *ProductOkBtn; }
    QPushButton &CancelButton() { return *Button2; }

    // A category was clicked: its products are shown.
    void ButtonClick(int series);
    // A product of the category on show was clicked: it is selected and
    // the dialog closes with OK.
    void ProductClick(int position);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct TProductButtonData {
        ProductInfoPtr Product;
        QPixmap Picture; // null: the button has no picture
    };

    void FormShow();
    void RebuildProductList();
    void FillProductButtons();
    void ShowProductGroup(int series);
    void RemoveProductButtons();
    void Retranslate();

    TProductSelection m_selection;
    // The buttons' contents by series, as filled from the catalogue.
    std::array<std::vector<TProductButtonData>, TProductSelection::kSeriesCount> m_groups;

    TSettingsPageHeader *m_header;
    QButtonGroup *CategoryButtons1;
    QButtonGroup *CategoryButtons6;
    QWidget *m_productPane;
    TButtonFlowLayout *m_productLayout;
    QList<QAbstractButton *> m_productButtons;
    QPushButton *ProductOkBtn;
    QPushButton *Button2;
};

} // namespace davro
