#pragma once

// A message dialog for tests: keeps every dialog it is asked to show, in
// order, and answers with the scripted answers, one per dialog, then with
// the default answer (OK unless the test sets another).

#include "model/MsgBox.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace davro::test {

class RecordingMsgBox final : public TMsgBox {
public:
    struct Call {
        QString Text;
        QString Caption;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        TMsgDlgBtn Default;
    };

    explicit RecordingMsgBox(int defaultAnswer = ResultOK) : DefaultAnswer(defaultAnswer) {}

    int Show(const QString &Text, const QString &Caption, TMsgDlgType DlgType, TMsgDlgButtons DlgButtons,
             TMsgDlgBtn DlgButtonDef) override
    {
        Calls.push_back({Text, Caption, DlgType, DlgButtons, DlgButtonDef});
        if (Answers.empty())
            return DefaultAnswer;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    // The texts shown, in order.
    QStringList Texts() const
    {
        QStringList texts;
        for (const Call &call : Calls)
            texts.append(call.Text);
        return texts;
    }

    std::vector<Call> Calls;
    std::deque<int> Answers;
    int DefaultAnswer;
};

} // namespace davro::test
