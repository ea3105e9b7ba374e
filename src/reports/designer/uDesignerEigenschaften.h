#pragma once

#include "uDesignerDokument.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVariant;
class QTableWidget;

// The designer's property editor: the selected items, or the current band when nothing is
// selected, and the report's page settings. It only shows the document and calls its
// Aendern; every edit is one undo step, a run of typing into one editor included.
class TDesignerEigenschaften : public QWidget {
    Q_OBJECT

public:
    explicit TDesignerEigenschaften(TDesignerDokument &aDokument, QWidget *aParent = nullptr);

    // The fields of the template's pipeline, offered by the field combo boxes.
    void setFelder(const QStringList &aFelder);

private:
    // What a run of edits merges on: one id per edited property.
    enum class TEigenschaft {
        Text,
        Schrift,
        Groesse,
        X,
        Y,
        Breite,
        Hoehe,
        Linie,
        AggregatFeld,
        Nachkomma,
        Datei,
        BandHoehe,
        BedFeld,
        BedWert,
        GruppenFeld,
        PapierBreite,
        PapierHoehe,
        RandLinks,
        RandOben,
        RandRechts,
        RandUnten,
        Anzahl
    };

    void ElementBauen(QFormLayout *aForm);
    void BandBauen(QFormLayout *aForm);
    void BerichtBauen(QFormLayout *aForm);

    void Aktualisieren();
    void ElementZeigen(const TElement &aElement);
    void BandZeigen(const TBand &aBand, const TBandStelle &aStelle);
    void BerichtZeigen(const TVorlage &aVorlage);
    void AnzeigeZeigen(const QMap<QString, QString> &aAnzeige);
    // These leave the editor alone that the running edit comes from.
    void Zeigen(QDoubleSpinBox *aEditor, double aWert);
    void Zeigen(QSpinBox *aEditor, int aWert);
    void Zeigen(QLineEdit *aEditor, const QString &aText);
    void Zeigen(QCheckBox *aEditor, bool aWert);
    void Zeigen(QComboBox *aEditor, const QVariant &aDaten);
    void ZeigenText(QComboBox *aEditor, const QString &aText);

    // aQuelle keeps its text while the document reports the change back, so typing is not
    // disturbed by the refresh.
    void Element(QWidget *aQuelle, const QString &aText,
                 const std::function<void(TElement &)> &aAenderung,
                 TEigenschaft aEigenschaft = TEigenschaft::Anzahl);
    void Vorlage(QWidget *aQuelle, const QString &aText,
                 const std::function<void(TVorlage &)> &aAenderung,
                 TEigenschaft aEigenschaft = TEigenschaft::Anzahl);
    void Band(QWidget *aQuelle, const QString &aText,
              const std::function<void(TBand &)> &aAenderung,
              TEigenschaft aEigenschaft = TEigenschaft::Anzahl);
    void Gruppe(QWidget *aQuelle, const QString &aText,
                const std::function<void(TBandGruppe &)> &aAenderung,
                TEigenschaft aEigenschaft = TEigenschaft::Anzahl);
    int Verbinden(TEigenschaft aEigenschaft) const;
    void EingabeBeendet() { ++FSitzung; }

    void AnzeigeUebernehmen();
    void AnzeigeZeileNeu();
    void AnzeigeZeileWeg();
    void DateiWaehlen();

    TDesignerDokument &FDokument;
    QStringList FFelder;
    QWidget *FQuelle = nullptr;
    // Counts finished inputs: the next input in the same editor is a new undo step.
    int FSitzung = 0;

    QList<QWidget *> FEditoren; // their signals are blocked while the panel refreshes

    QGroupBox *gbElement;
    QFormLayout *FElementForm;
    QLabel *laArt;
    QLineEdit *edText;
    QFontComboBox *cbSchrift;
    QDoubleSpinBox *sbGroesse;
    QCheckBox *chFett;
    QCheckBox *chKursiv;
    QCheckBox *chUnterstrichen;
    QWidget *FStil;
    QComboBox *cbAusrichtung;
    QCheckBox *chRahmen;
    QCheckBox *chUmbruch;
    QCheckBox *chWachsen;
    QWidget *FSchalter;
    QDoubleSpinBox *sbX;
    QDoubleSpinBox *sbY;
    QDoubleSpinBox *sbBreite;
    QDoubleSpinBox *sbHoehe;
    QDoubleSpinBox *sbLinie;
    QComboBox *cbFunktion;
    QComboBox *cbAggregatFeld;
    QSpinBox *sbNachkomma;
    QLineEdit *edDatei;
    QPushButton *btDatei;
    QWidget *FDatei;
    QTableWidget *twAnzeige;
    QPushButton *btAnzeigeNeu;
    QPushButton *btAnzeigeWeg;
    QWidget *FAnzeige;

    QGroupBox *gbBand;
    QFormLayout *FBandForm;
    QLabel *laBand;
    QDoubleSpinBox *sbBandHoehe;
    QComboBox *cbBedFeld;
    QComboBox *cbBedVergleich;
    QLineEdit *edBedWert;
    QLabel *laGruppe;
    QComboBox *cbGruppenFeld;
    QCheckBox *chNeueSeite;
    QCheckBox *chKopfWiederholen;
    QCheckBox *chZusammenhalten;

    QGroupBox *gbBericht;
    QFormLayout *FBerichtForm;
    QComboBox *cbPipeline;
    QComboBox *cbGeraet;
    QComboBox *cbPapier;
    QDoubleSpinBox *sbPapierBreite;
    QDoubleSpinBox *sbPapierHoehe;
    QComboBox *cbLage;
    QDoubleSpinBox *sbRandLinks;
    QDoubleSpinBox *sbRandOben;
    QDoubleSpinBox *sbRandRechts;
    QDoubleSpinBox *sbRandUnten;
};
