/*
 * Runs the program in one of two ways, chosen by the first argument. With --create-db it makes a
 * database file on the console and exits; otherwise it registers the desktop implementations of
 * prompts, shell, clipboard, printing, file choice and drawer, then builds the main window and the
 * print forms and enters the event loop. The registered objects are locals of main passed by
 * address, so they must outlive every use made through those pointers.
 */
#include "app/cRef_Print.h"
#include "app/cmain.h"
#include "core/database.h"
#include "platform/desktopclipboard.h"
#include "platform/desktopshellopener.h"
#include "platform/qtfilechooser.h"
#include "platform/qtprintoutput.h"
#include "platform/qtprompter.h"
#include "platform/serialdrawerport.h"
#include "print/cprnDO3.h"
#include "print/cprnDO4s.h"
#include "print/cprnDO8.h"
#include "print/cprnDO9.h"
#include "print/cprnIN8.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

int createDatabase(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // argc counts the program name too, so exactly one file name may follow the option. Exit code
    // 2 marks wrong usage, 1 a failed creation.
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrom --create-db FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    QString error;
    if (!CreateDatabaseFile(path, &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    std::printf("Created %s\n", QFileInfo(path).absoluteFilePath().toUtf8().constData());
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    // Decided before QApplication exists, since creating a file needs no display and a process may
    // hold only one application object.
    if (argc >= 2 && std::strcmp(argv[1], "--create-db") == 0)
        return createDatabase(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrom"));
    QtPrompter dialogs;
    setPrompter(&dialogs);
    DesktopShellOpener desktop;
    setShellOpener(&desktop);
    DesktopClipboard pasteboard;
    setClipboard(&pasteboard);
    QtPrintOutput printer;
    setPrintOutput(&printer);
    QtFileChooser files;
    setFileChooser(&files);
    SerialDrawerPort drawer;
    setDrawerPort(&drawer);

    Tmain mainWindow;
    if (!mainWindow.startedOk())
        return 1;
    // The print forms, right after the main window; they live for the whole run.
    TfprnDO4s printDO4s;
    forms::fprnDO4s = &printDO4s;
    TfprnDO9 printDO9;
    forms::fprnDO9 = &printDO9;
    TfprnDO3 printDO3;
    forms::fprnDO3 = &printDO3;
    TprnIN8 printIN8;
    forms::prnIN8 = &printIN8;
    TfprnDO8 printDO8;
    forms::fprnDO8 = &printDO8;
    // Lives for the whole run, hidden until its menu item shows it.
    forms::Ref_Print = new TRef_Print(&mainWindow);
    // Shown only once the form pointers are set, so no menu click can meet an unset one.
    mainWindow.show();
    const int code = app.exec();
    // The locals are destroyed after the return, in reverse order, so the windows' destructors run
    // with these services already withdrawn.
    setDrawerPort(nullptr);
    setFileChooser(nullptr);
    setPrintOutput(nullptr);
    setShellOpener(nullptr);
    setClipboard(nullptr);
    setPrompter(nullptr);
    return code;
}
