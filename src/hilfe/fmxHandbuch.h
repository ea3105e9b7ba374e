#pragma once

#include "uHilfeFenster.h"

class QLabel;
class QLineEdit;
class QSplitter;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The manual that comes with the program: its text, its contents (the headings, a click
// goes there) and a search field. Not modal: it stays open beside the work.
class TfrmHandbuch : public THilfeFenster {
    Q_OBJECT

public:
    explicit TfrmHandbuch(QWidget *aOwner = nullptr);

    // Goes to the heading of a topic key (uHilfeThemen.h); false, and the place stays, for
    // a key whose heading the manual lacks.
    bool ThemaZeigen(const QString &aThema);
    // The heading starts the page and is marked in the contents; false when there is none.
    bool UeberschriftZeigen(const QString &aUeberschrift);

    // Where the search goes from the current hit.
    enum class TSuchschritt {
        Hier,   // as the text is typed: from the start of the current hit
        Weiter, // the next hit
        Zurueck // the previous hit
    };
    // Looks for the search field's text, any case, round the end of the manual; without a
    // hit the line beside the field says so.
    bool Suchen(TSuchschritt aSchritt);

    QTextBrowser &Text() const { return *tbText; }
    QTreeWidget &Inhalt() const { return *tvInhalt; }
    QLineEdit &Suchfeld() const { return *edSuche; }
    QString Suchmeldung() const;

protected:
    void PlatzLaden() override;
    void PlatzSichern() override;

private:
    QWidget *Suchleiste();
    void InhaltAufbauen();
    void BlockZeigen(QTreeWidgetItem *aEintrag);

    QTreeWidget *tvInhalt = nullptr;
    QTextBrowser *tbText = nullptr;
    QSplitter *spTeiler = nullptr;
    QLineEdit *edSuche = nullptr;
    QToolButton *btnZurueck = nullptr, *btnWeiter = nullptr;
    QLabel *lbSuche = nullptr;
};
