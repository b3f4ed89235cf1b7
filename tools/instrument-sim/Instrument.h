#pragma once

#include "Families.h"
#include "InstrumentState.h"
#include "Reading.h"

#include "model/Command.h"
#include "model/ProductInfo.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace davro::sim {

// One simulated instrument: answers the requests of its product's command
// table, keeps the settings that set-commands change, and writes readings in
// its family's frame format.
class Instrument {
public:
    Instrument(ProductInfoPtr product, ReadingSource source);

    // The bytes sent back for one request; empty when the instrument stays
    // silent (a command that awaits no answer, or one it does not know).
    QByteArray answer(const QString &request);

    // One reading in the family's frame format.
    QByteArray reading();

    // True when the program can ask the product for a reading.
    static bool canBeAskedForReadings(const TProductInfo &product);

    // True when the product sends readings by itself: a self-sending
    // instrument, or one that offers no way to ask.
    static bool sendsReadingsBySelf(const TProductInfo &product);

    const InstrumentState &state() const { return m_state; }
    const Family &family() const { return m_family; }

private:
    struct MatchedCommand {
        const TCommandData *command = nullptr;
        QString param;
    };

    std::optional<MatchedCommand> match(const QString &request) const;
    bool apply(const TCommandData &command, const QString &param);
    QString answerText(const TCommandData &command, const QString &param) const;
    QString stateText(int commandType) const;
    QString directionText() const;
    QString settingsText() const;
    QString numberText(double value) const;
    Reading currentReading();

    ProductInfoPtr m_product;
    Family m_family;
    ReadingSource m_source;
    InstrumentState m_initialState;
    InstrumentState m_state;
    Reading m_heldReading;
};

} // namespace davro::sim
