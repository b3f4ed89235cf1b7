// A second program for the start-up tests:
//   app_test_helper second FOLDER  a later start: claims, prints the claim, ends
//                                  with 0 when another program holds the lock
//   app_test_helper hold FOLDER    claims, prints the claim and, when it got
//                                  the lock, keeps it until it is killed
//   app_test_helper language       prints the interface language of the environment

#include "app/InterfaceLanguage.h"
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace davro;

namespace {

const char *claimWord(TSingleInstance::TClaim claim)
{
    switch (claim) {
    case TSingleInstance::TClaim::First: return "first";
    case TSingleInstance::TClaim::Second: return "second";
    case TSingleInstance::TClaim::Unguarded: return "unguarded";
    }
    return "?";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    const QString mode = args.value(1);

    if (mode == u"language") {
        out << SystemInterfaceLanguage() << Qt::endl;
        return 0;
    }
    if ((mode == u"second" || mode == u"hold") && args.size() == 3) {
        TSingleInstance instance(args.at(2));
        const TSingleInstance::TClaim claim = instance.Claim();
        out << claimWord(claim);
        if (claim == TSingleInstance::TClaim::Second)
            out << (instance.RaiseDelivered() ? " delivered" : " undelivered");
        out << Qt::endl;
        if (mode == u"second")
            return claim == TSingleInstance::TClaim::Second ? 0 : 1;
        return claim == TSingleInstance::TClaim::First ? app.exec() : 1;
    }
    QTextStream(stderr) << "usage: app_test_helper second|hold FOLDER | language\n";
    return 2;
}
