/*
 * Selects an instrument command by its type code, tests a parameter against it and builds the text
 * to send. RequestText does not test the parameter itself, so AcceptsParam has to be asked first.
 */
#include "model/Command.h"

#include <utility>

namespace davro {

TCommandData::TCommandData(QString name, int types, bool isResponse, QStringList param,
                           QStringList response)
    : Name(std::move(name)), Types(types), IsResponse(isResponse), Param(std::move(param)),
      Response(std::move(response))
{
}

bool TCommandData::AcceptsParam(const QString &param) const
{
    return Param.isEmpty() || Param.contains(param, Qt::CaseSensitive);
}

QString TCommandData::RequestText(const QString &param) const
{
    static const QString carriageReturn = QStringLiteral("\r");
    QString text = Name + param;
    // "STO" with "1" gives "STO1\r"; a Name of "\r" gets no second one.
    if (Name != carriageReturn)
        text += carriageReturn;
    return text;
}

TCommandList::TCommandList() : CommandInfoList(std::make_shared<const TCommandDataList>()) {}

// A null pointer becomes an empty table, because FindCommand dereferences the list without a
// check.
TCommandList::TCommandList(std::shared_ptr<const TCommandDataList> commands)
    : CommandInfoList(commands ? std::move(commands) : std::make_shared<const TCommandDataList>())
{
}

const TCommandData *TCommandList::FindCommand(int types) const
{
    for (const TCommandData &command : *CommandInfoList) {
        if (command.Types == types)
            return &command;
    }
    return nullptr;
}

} // namespace davro
