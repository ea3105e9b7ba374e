#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// A command line the tool cannot run; main shows the message and the usage.
class EAufrufFehler : public std::runtime_error {
public:
    explicit EAufrufFehler(const QString &aMessage)
        : std::runtime_error(aMessage.toStdString()), FMessage(aMessage) {}
    QString Message() const { return FMessage; }

private:
    QString FMessage;
};

QString Aufruf();
// True for a command that paints (report): it needs a GUI application object.
bool BrauchtGrafik(const QStringList &aArgumente);
// Runs the command the arguments (without the program name) name; returns the exit status.
// Failures of the storage raise its exceptions, which main reports.
int KommandoAusfuehren(const QStringList &aArgumente);
