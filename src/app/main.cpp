// DAVRO: the program. Checks that it can write beside its executable, keeps
// to one running copy per user, loads its fonts, language and style, and runs
// the main window until it is closed or the desktop asks the program to end.

#include "app/InterfaceLanguage.h"
#include "app/MainForm.h"
#include "app/PrivateFolder.h"
#include "app/SingleInstance.h"
#include "app/StartUp.h"
#include "app/TerminationSignals.h"
#include "dialogs/MsgBoxDialog.h"
#include "display/DisplayFonts.h"
#include "display/StyleSheets.h"
#include "platform/DebugOutput.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <cstdlib>
#include <utility>

namespace {

// On a Wayland desktop the program runs through XWayland, where the window
// list, keystroke output and window activation work.
void PreferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The desktop asked the program to end: open dialogs are cancelled and the
// main window closes the regular way, which saves the settings.
void CloseForTermination(davro::TForm1 &form)
{
    while (QWidget *modal = QApplication::activeModalWidget()) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (dialog)
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    form.close();
}

} // namespace

int main(int argc, char **argv)
{
    using namespace davro;

    PreferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DAVRO"));

    if (!CheckWriteAccess(QCoreApplication::applicationDirPath())) {
        TMsgBoxDialog().ShowDlgOK(TStartUpError::Text, TStartUpError::Caption);
        return EXIT_FAILURE;
    }
    TSingleInstance instance;
    if (instance.Claim() == TSingleInstance::TClaim::Second)
        return EXIT_SUCCESS;
    TTerminationSignals termination;

    QString fontProblem;
    if (!TDisplayFonts::Install(&fontProblem))
        DebugOutput(QStringLiteral("[DBG] main : ") + fontProblem);
    TStyleSheets::Apply(app, TStyleSheets::DefaultName());

    const TPrivateFolder privateFolder;
    TInterfaceTranslators translators;
    const int language = SystemInterfaceLanguage();
    translators.Install(language);

    TMainFormEnvironment environment;
    environment.PrivateFolder = &privateFolder;
    environment.Translators = &translators;
    environment.InterfaceLanguage = language;
    TForm1 form(std::move(environment));

    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &form, &TForm1::RaiseWindow);
    QObject::connect(&termination, &TTerminationSignals::TerminationRequested, &form,
                     [&form] { CloseForTermination(form); });
    // Closing the main window ends the program, floating windows included.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&form, &TForm1::FormClosed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    form.ShowInStoredState();
    return QApplication::exec();
}
