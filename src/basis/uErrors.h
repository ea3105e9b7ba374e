#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// A failure that ends the running command; its German message is shown to the user.
class EVeltarisError : public std::runtime_error {
public:
    explicit EVeltarisError(const QString &aMessage)
        : std::runtime_error(aMessage.toStdString()), FMessage(aMessage) {}
    QString Message() const { return FMessage; }

private:
    QString FMessage;
};

// Ends the running command without any message (a table whose header line has no
// separator). The application's top-level handler swallows it.
class ESilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "silent abort"; }
};
