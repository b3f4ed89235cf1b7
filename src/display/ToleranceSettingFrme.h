#pragma once

// The tolerance input strip under the single-device display: edits for the
// lower limit, preset, upper limit and nominal of the shown device and a
// selector of its record file type. The input model decides which keys an
// edit keeps and what a commit sends; the strip shows the model's texts and
// hands the user's actions to it.
//
// The controls are placed by the strip's own proportions, so their texts
// take a size of the strip's own rather than the application's: as large as
// the edits' height allows, and small enough that the row of labels and
// edits keeps within its group and every selector entry within the selector.

#include "window/ToleranceInput.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPoint;

namespace davro {

class TToleranceSettingFrme : public QWidget {
    Q_OBJECT

public:
    explicit TToleranceSettingFrme(QWidget *parent = nullptr);

    // No device: nothing commits until the owner sets one.
    void Initialize();
    void SetDeviceId(int deviceId);
    int GetDeviceId() const;

    // The four edits as the owner fills them, in the user's number format.
    void SetToleranceTexts(const QString &low, const QString &preset, const QString &high,
                           const QString &nominal);

    // Selects the entry at that position (0 spreadsheet, 1 CSV, 2 keystrokes);
    // other positions leave the selection. Reports nothing.
    void SetFileType(int filetype);
    // The selected position; no selection reads as CSV.
    int GetRecordFileType() const;

    // Shows or hides the tolerance group (the four edits); the record file
    // type selector stays.
    void SetToleranceGroupVisible(bool visible);
    // Lets the user use the four edits and the selector, or not.
    void SetEditorsEnabled(bool enabled);

    // Captions and selector entries in the current language; the entries
    // are refilled by position, so the selection stays.
    void RetranslateUi();

    // Filled by the owner; called when the user changes the selector or
    // commits an edit.
    TFunc_UpdateRecordFileType UpdateRecordFileType;
    TFunc_SendCmdSetTolerance SendCmdSetTolerance;
    TFunc_SendCmdSetTolStandard SendCmdSetTolStandard;
    TFunc_SendCmdSetPreset SendCmdSetPreset;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    static constexpr std::size_t EditCount = 4;

    QLineEdit *AddEdit(TToleranceEdit which, const QString &name);
    QLineEdit *LineEdit(TToleranceEdit which) const;
    std::optional<TToleranceEdit> EditOf(const QObject *object) const;

    // Where the user's input goes: the selection, or the cursor when there
    // is none.
    struct TSelection {
        qsizetype Start = 0;
        qsizetype Length = 0;
    };
    TSelection SelectionOf(TToleranceEdit which) const;

    // The edits' texts into the model, before the model looks at them.
    void SyncTexts();
    // Whether a key the user pressed in the edit is refused.
    bool KeyRefused(TToleranceEdit which, const QKeyEvent &key);
    // Whether a text inserted at once in place of the selection is refused.
    bool TextRefused(TToleranceEdit which, const QString &text);
    // The clipboard's text, without surrounding blanks, in place of the
    // selection when it passes the same check as typed keys.
    void Paste(TToleranceEdit which);
    void Enter(TToleranceEdit which);
    void Commit(TToleranceEdit which);
    void ShowContextMenu(TToleranceEdit which, const QPoint &position);
    void Relayout();

    // The texts' pixel sizes for the strip's present size and texts: of the
    // row of labels and edits, and of the selector.
    struct TTextPixels {
        int Row = 0;
        int Selector = 0;
        friend bool operator==(const TTextPixels &, const TTextPixels &) = default;
    };
    TTextPixels FittingTextPixels() const;
    void ApplyTextPixels(const TTextPixels &pixels);

    // What the fitting sizes depend on; a relayout with the same inputs (a
    // move, a repeated resize) measures nothing again.
    struct TFitInputs {
        int Width = 0;
        int GroupWidth = 0;
        int GroupHeight = 0;
        int EntryLimit = 0;
        QStringList Texts;
        QStringList Faces;
        friend bool operator==(const TFitInputs &, const TFitInputs &) = default;
    };
    TFitInputs FitInputs() const;
    int EntryLimit() const;

    TToleranceInput m_input;
    TTextPixels m_textPixels;                // 0: not set yet
    mutable std::optional<std::pair<TFitInputs, TTextPixels>> m_lastFit;
    std::optional<TToleranceEdit> m_entered; // the edit the user is in
    QGroupBox *m_toleranceSettingGroup;
    QLabel *m_label1;
    QLabel *m_label2;
    QLabel *m_label3;
    QLabel *m_baselineValueLabel;
    std::array<QLineEdit *, EditCount> m_edits{};
    QGroupBox *m_groupBox2;
    QComboBox *m_fileTypeComboBox;
};

} // namespace davro
