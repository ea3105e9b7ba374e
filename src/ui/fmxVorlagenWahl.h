#pragma once

#include "uVorlagenOrte.h"

#include <QDialog>
#include <functional>

class QTreeWidget;

// Which template to print or edit: the program's and the teacher's own in one list, the
// teacher's marked, and "Andere Datei …" for one anywhere else.
class TfrmVorlagenWahl : public QDialog {
    Q_OBJECT

public:
    TfrmVorlagenWahl(const TVorlagenOrte &aOrte, const QString &aTitel, QWidget *aOwner = nullptr);

    QString Datei() const { return FDatei; }
    QTreeWidget &Liste() { return *lvVorlagen; }
    // Chooses a file in the file dialog, as the button "Andere Datei …" does.
    void AndereDatei();

    // The chosen template's file in aDatei; false when cancelled.
    static bool Waehlen(const TVorlagenOrte &aOrte, const QString &aTitel, QString &aDatei,
                        QWidget *aOwner);
    static void setBediener(std::function<void(TfrmVorlagenWahl &)> aBediener);

    void accept() override;

private:
    TVorlagenOrte FOrte;
    QString FDatei;
    QTreeWidget *lvVorlagen = nullptr;
};
