/*
 * Simulates one instrument: it turns a request text into a state change and the bytes to send
 * back. A request runs through answer, which finds the table entry with match, carries it out with
 * apply and then builds the reply from the changed state. Readings come from the source, or from
 * the held reading while hold is on, and the family's frame writer gives them their form. Both
 * requests and self-sent readings share the one state, so each setting shapes the frames that
 * follow it.
 */
#include "Instrument.h"

#include "model/FloatSetting.h"

#include <QStringList>

#include <QStringView>

#include <algorithm>
#include <array>
#include <utility>

namespace davro::sim {

namespace {

// apply stores a position in this array as the mode and stateText reads the name back by it, so a
// new order would change what a stored mode means.
constexpr std::array<QStringView, 4> modeNames{u"MIN", u"MAX", u"DEL", u"NOR"};

// Command types whose request carries a parameter text.
bool takesParam(int commandType)
{
    switch (commandType) {
    case CmdSetHold:
    case CmdSetMode:
    case CmdSetRef:
    case CmdSetReso:
    case CmdSetCha:
    case CmdSetMul:
    case CmdSetTolerance:
    case CmdSetPresetVal:
    case CmdInfoDigiWireless:
        return true;
    default:
        return false;
    }
}

// The request text that names a command: a carriage return stands for the
// empty request.
QString nameAsReceived(const TCommandData &command)
{
    return command.Name == u"\r" ? QString() : command.Name;
}

std::optional<double> number(const QString &text)
{
    return TFloatSetting::StrToFloat(QStringView(text).trimmed());
}

// A one- or two-digit decimal number; nothing else.
std::optional<int> twoDigits(QStringView text)
{
    // An empty text is refused here, since the loop would otherwise return 0 for it. "07" gives 0,
    // then 0 * 10 + 7 = 7.
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

// The product must not be null. m_family is built from m_product, because the argument has already
// been moved from; m_product therefore has to be declared before it.
Instrument::Instrument(ProductInfoPtr product, ReadingSource source)
    : m_product(std::move(product)), m_family(familyOfProductType(m_product->ProductType)),
      m_source(std::move(source))
{
    // The starting state is kept apart so that CmdReset can return to it, the product's own
    // resolution included.
    m_initialState.resolution = m_product->ProductSetting.InitDigit;
    m_state = m_initialState;
}

bool Instrument::canBeAskedForReadings(const TProductInfo &product)
{
    return !familyOfProductType(product.ProductType).extraValueRequest.isEmpty()
           || product.ComList.FindCommand(CmdRequestValue) != nullptr;
}

bool Instrument::sendsReadingsBySelf(const TProductInfo &product)
{
    // A product that offers no way to ask counts as sending by itself, whatever its SendType says.
    return product.SendType == 0 || !canBeAskedForReadings(product);
}

QByteArray Instrument::answer(const QString &request)
{
    // The whole request must equal the extra one, and it is tested before the table because the
    // table has no entry for it.
    if (!m_family.extraValueRequest.isEmpty() && request == m_family.extraValueRequest)
        return reading();
    const std::optional<MatchedCommand> matched = match(request);
    // The order matters: apply runs before IsResponse is looked at, so a command without a
    // response still takes effect. An empty result stands for an unknown request, a refused
    // parameter or a silent command alike.
    if (!matched || !apply(*matched->command, matched->param) || !matched->command->IsResponse)
        return {};
    // The frame writer has already added its terminators, and a byte frame must not pass through
    // the text conversion below.
    if (matched->command->Types == CmdRequestValue)
        return reading();
    return answerText(*matched->command, matched->param).toLatin1() + m_family.terminator;
}

QByteArray Instrument::reading()
{
    // The frame input refers to this reading, so it needs a name that lives until the writer
    // returns.
    const Reading now = currentReading();
    return m_family.writeReading(FrameInput{now, m_state, m_product->UnitsType, m_family.terminator});
}

// While hold is on the source does not advance and the same reading is repeated; otherwise each
// call uses up one reading.
Reading Instrument::currentReading() { return m_state.holdOn ? m_heldReading : m_source.next(); }

// The table entry the request names: its name begins the request and the
// rest is a parameter the entry takes. The longest name wins, so that
// "RES?" is the query and "RES3" the setting.
std::optional<Instrument::MatchedCommand> Instrument::match(const QString &request) const
{
    std::optional<MatchedCommand> best;
    // Starts below zero so that an empty name, of length 0, can still be chosen. Among names of
    // equal length the first in the table stays.
    qsizetype bestLength = -1;
    for (const TCommandData &command : *m_product->ComList.CommandInfoList) {
        const QString name = nameAsReceived(command);
        if (!request.startsWith(name) || name.size() <= bestLength)
            continue;
        const QString param = request.mid(name.size());
        // Skips an entry that needs a parameter and got none, or got one it does not take. As this
        // comes before the entry is noted as best, a longer name that does not fit cannot hide a
        // shorter one that does.
        if (param.isEmpty() == takesParam(command.Types) || !command.AcceptsParam(param))
            continue;
        // Points into the product's command list, so the match holds only as long as that list is
        // unchanged.
        best = MatchedCommand{&command, param};
        bestLength = name.size();
    }
    return best;
}

// Changes the state as the command says; false when the parameter is one
// the instrument cannot take (it then ignores the request).
bool Instrument::apply(const TCommandData &command, const QString &param)
{
    InstrumentState &s = m_state;
    switch (command.Types) {
    case CmdSetHold:
        if (param != u"1" && param != u"0")
            return false;
        // A reading is frozen only when hold goes from off to on; a repeated "1" keeps the first
        // one.
        if (param == u"1" && !s.holdOn)
            m_heldReading = m_source.next();
        s.holdOn = param == u"1";
        return true;
    case CmdSetMode: {
        const auto found = std::find(modeNames.begin(), modeNames.end(), param);
        if (found == modeNames.end())
            return false;
        s.mode = static_cast<int>(found - modeNames.begin());
        return true;
    }
    case CmdSetRef: {
        if (m_family.absoluteRelativeReference) {
            if (param != u"0" && param != u"1")
                return false;
            s.absoluteReference = param == u"0";
            return true;
        }
        const std::optional<int> reference = twoDigits(param);
        if (!reference || *reference < 1 || *reference > 4)
            return false;
        s.reference = *reference;
        return true;
    }
    case CmdSetReso: {
        const std::optional<int> code = twoDigits(param);
        if (!code || *code < 1 || *code > 4)
            return false;
        s.resolution = *code - 1;
        // The codes 1 to 4 are stored as 0 to 3: "3" becomes 2, and stateText adds the 1 again.
        return true;
    }
    case CmdSetCha:
        if (param != u"+" && param != u"-")
            return false;
        s.minusDirection = param == u"-";
        return true;
    case CmdSetMul:
    case CmdSetPresetVal: {
        const std::optional<double> value = number(param);
        if (!value)
            return false;
        (command.Types == CmdSetMul ? s.coefficient : s.preset) = *value;
        return true;
    }
    case CmdSetTolerance: {
        const QStringList limits = param.split(u' ', Qt::SkipEmptyParts);
        const std::optional<double> low = limits.size() == 2 ? number(limits[0]) : std::nullopt;
        const std::optional<double> high = limits.size() == 2 ? number(limits[1]) : std::nullopt;
        // Both limits are parsed before either is stored, so a half-readable request leaves the
        // old pair in place.
        if (!low || !high)
            return false;
        s.toleranceLow = *low;
        s.toleranceHigh = *high;
        return true;
    }
    case CmdSetPresetMea:
    case CmdZeroReset: {
        const Reading now = currentReading();
        // A reading that is a text has no number to take over, so the request is refused. Under
        // hold the held value is used.
        if (!now.x.number)
            return false;
        if (command.Types == CmdSetPresetMea) {
            s.preset = *now.x.number;
        } else {
            s.relativeOrigin = *now.x.number;
            // Families with the absolute and relative reference switch to relative here. With an
            // origin of 10.0 a reading of 12.3 then has the relative value 2.3.
            s.absoluteReference = !m_family.absoluteRelativeReference;
        }
        return true;
    }
    case CmdClearMode:
        s.mode = ModeNor;
        return true;
    case CmdReset:
        s = m_initialState;
        return true;
    case CmdInfoDigiWireless: {
        // "11", the channel and the group in two digits each, "0".
        const std::optional<int> channel = twoDigits(QStringView(param).mid(2, 2));
        const std::optional<int> group = twoDigits(QStringView(param).mid(4, 2));
        // "1105020" gives channel 5 and group 2. Both are checked before the state is touched.
        if (param.size() != 7 || !param.startsWith(u"11") || !channel || !group)
            return false;
        s.channel = *channel;
        s.group = *group;
        return true;
    }
    default:
        // Queries and other commands without a state change count as accepted, so that answer goes
        // on to reply.
        return true;
    }
}

QString Instrument::answerText(const TCommandData &command, const QString &param) const
{
    switch (command.Types) {
    case CmdBattery:
        // The first listed response means normal, the second any other level; the fixed texts
        // serve when the list is too short.
        return command.Response.value(m_state.battery == BatteryNormal ? 0 : 1,
                                      m_state.battery == BatteryNormal ? QStringLiteral("BAT1")
                                                                       : QStringLiteral("BAT0"));
    case CmdSettings:
        return settingsText();
    case CmdId:
        return command.Response.value(0);
    case CmdAnswerBack:
        // Instruments that list battery answers for it report the battery
        // level in percent; the program reads 40 and more as normal.
        if (!command.Response.isEmpty())
            return m_state.battery == BatteryNormal ? QStringLiteral("BAT40") : QStringLiteral("BAT30");
        return command.Name;
    case CmdInfoDigiWireless: {
        // "TI", "11", the channel and group in two digits each, then the
        // receiver's settings; character 21 "0" is the button-driven mode.
        const QString channel = QString::number(m_state.channel).rightJustified(2, u'0');
        const QString group = QString::number(m_state.group).rightJustified(2, u'0');
        // Four characters, two pairs of digits and thirteen zeros make 21, so the last zero is
        // character 21.
        return QStringLiteral("TI11") + channel + group + QString(13, u'0');
    }
    case CmdSetHold:
    case CmdSetMode:
    case CmdSetRef:
    case CmdSetReso:
    case CmdSetCha:
    case CmdSetMul:
    case CmdSetTolerance:
    case CmdSetPresetMea:
    case CmdSetPresetVal:
    case CmdClearMode:
    case CmdGetHold:
    case CmdGetMode:
    case CmdGetRef:
    case CmdGetReso:
    case CmdGetCha:
    case CmdGetMul:
    case CmdGetTolerance:
    case CmdGetPreset:
        // Setting commands answer like their queries, and since apply has already run, the reply
        // carries the new value.
        return stateText(command.Types);
    // CmdReset and CmdZeroReset also end here.
    default:
        // Nothing to report: the instrument acknowledges with the request.
        return command.Name + param;
    }
}

// The answer that reports the state item a command sets or queries.
QString Instrument::stateText(int commandType) const
{
    switch (commandType) {
    case CmdSetHold:
    case CmdGetHold:
        return m_state.holdOn ? QStringLiteral("STO1") : QStringLiteral("STO0");
    case CmdSetMode:
    case CmdClearMode:
    case CmdGetMode:
        return modeNames.at(static_cast<std::size_t>(m_state.mode)).toString();
    case CmdSetRef:
    case CmdGetRef:
        return QStringLiteral("REF") + QString::number(m_state.reference);
    case CmdSetReso:
    case CmdGetReso:
        return QStringLiteral("RES") + QString::number(m_state.resolution + 1);
    case CmdSetCha:
    case CmdGetCha:
        return directionText();
    case CmdSetMul:
    case CmdGetMul:
        // The coefficient has three decimals whatever the resolution: 1.5 is sent as "MUL+1.500".
        return QStringLiteral("MUL") + signedFixed(m_state.coefficient, 3);
    case CmdSetTolerance:
    case CmdGetTolerance:
        return numberText(m_state.toleranceLow) + u' ' + numberText(m_state.toleranceHigh);
    case CmdSetPresetMea:
    case CmdSetPresetVal:
    case CmdGetPreset:
        return numberText(m_state.preset);
    default:
        return {};
    }
}

// The direction as the family's direction query answers it ("CHA+",
// "DIR+" or "+").
QString Instrument::directionText() const
{
    const int index = m_state.minusDirection ? 1 : 0;
    const TCommandData *query = m_product->ComList.FindCommand(CmdGetCha);
    // The product's own texts are used only when there are exactly two, plus first and minus
    // second.
    if (query && query->Response.size() == 2)
        return query->Response.at(index);
    return m_state.minusDirection ? QStringLiteral("CHA-") : QStringLiteral("CHA+");
}

// The answers of every state query the family has, separated by ",".
QString Instrument::settingsText() const
{
    QStringList parts;
    for (const int query : {CmdGetMode, CmdGetHold, CmdGetRef, CmdGetReso, CmdGetCha, CmdGetMul,
                            CmdGetTolerance, CmdGetPreset}) {
        // The order of the parts is that of the list above, not of the command table; a query the
        // product lacks leaves no gap.
        if (m_product->ComList.FindCommand(query))
            parts += stateText(query);
    }
    return parts.join(u',');
}

// Rounds to the present resolution for the text only; the stored value keeps its full precision.
QString Instrument::numberText(double value) const { return signedFixed(value, m_state.decimals()); }

} // namespace davro::sim
