#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace vello {

class Main;

// What the arguments (without the program name) ask for: the window, possibly
// with a picture to load at start, or work on the command line alone.
struct StartRequest {
    bool commandLine = false;
    QString picturePath; // the window's start picture, if any
};
StartRequest startRequest(const QStringList &arguments);

// Loads the window's start picture ("Open with"), or tells why it cannot.
void loadStartPicture(Main &window, const QString &path);

// Exit statuses of the command line.
enum ExitStatus : int {
    kExitOk = 0,
    kExitRefused = 1,      // the job was refused or failed; the reason is on stderr
    kExitUsage = 2,        // the arguments are wrong
    kExitNeedsWindow = 3,  // the option asks in a window of its own
};

// Runs the command line: --help, --version, or one option's pages as a PDF
// file or on the default printer, through the same job runner as OK. Needs a
// QApplication (the layouts draw text) but shows no window; every message the
// job would show goes to out (information) or err (warnings, refusals).
int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err);

// True when the arguments ask only for --help or --version, which are
// answered without an application object (no display, no plugins).
bool asksForTextOnly(const QStringList &arguments);

// The help text of --help.
QString commandLineHelp();

} // namespace vello
