#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// One program per user: a start that names a file while Veltaris runs hands the file to
// the running program and ends, so a double-click never opens a grade book twice.
class TEinzelinstanz : public QObject {
    Q_OBJECT

public:
    // aName tells programs apart (one per user; tests use their own).
    explicit TEinzelinstanz(QString aName, QObject *aParent = nullptr);

    // True when a running program took the file.
    bool AnLaufendeSenden(const QString &aDatei) const;
    // From now on files handed over arrive as DateiErhalten. False when another program
    // already listens under the name.
    bool Lauschen();

signals:
    void DateiErhalten(const QString &aDatei);

private:
    void Verbunden();

    QString FName;
    QLocalServer FServer;
};

// The name for the user running this program.
QString EinzelinstanzName();
