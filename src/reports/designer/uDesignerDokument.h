#pragma once

#include "uBandStelle.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

enum class TAusrichten { Links, Rechts, Oben, Unten, GleicheBreite, GleicheHoehe };

// The template the designer edits, its file name, the selection and the undo stack. Every
// change goes through Aendern and becomes one undo step; the stack's clean state is the
// "saved" mark. No widgets: the designer's windows only show and call this.
class TDesignerDokument : public QObject {
    Q_OBJECT

public:
    static inline const QString NeuerName = QStringLiteral("Neuer_Report.rtn");

    explicit TDesignerDokument(QObject *aParent = nullptr);

    const TVorlage &Vorlage() const { return FVorlage; }
    QString Dateiname() const { return FDateiname; }
    QUndoStack &Stapel() { return FStapel; }
    bool Geaendert() const { return !FStapel.isClean(); }

    // Starts over with the template: no undo history, nothing selected, not modified.
    void Laden(const TVorlage &aVorlage, const QString &aDateiname);
    // A new report on the data source, ready for fields, under "Neuer_Report.rtn".
    void Neu(const QString &aPipeline);
    // The template now lives in aDateiname; the current state counts as saved.
    void Gespeichert(const QString &aDateiname);

    // One undo step named aText; nothing happens when aAenderung changes nothing. Steps
    // with the same aVerbinden id (>= 0) in a row merge into one, such as a run of
    // arrow-key moves. Items the change moved out of their band are held in it
    // (ImBandHalten) in the same step.
    void Aendern(const QString &aText, const std::function<void(TVorlage &)> &aAenderung,
                 int aVerbinden = -1);

    const QList<TElementStelle> &Auswahl() const { return FAuswahl; }
    void setAuswahl(const QList<TElementStelle> &aAuswahl);
    // The band the user clicked last (or the one of the selection): where pasted and new
    // items go, and what the property editor shows when no item is selected.
    TBandStelle AktuellesBand() const { return FBand; }
    void setAktuellesBand(const TBandStelle &aBand);

    // Adds the item, fitted into the band (Einpassen) in the same step, and selects it.
    void Einfuegen(const TBandStelle &aBand, const TElement &aElement);
    void Loeschen();
    // Moves the selection together, no further than its bands' top and left edges.
    void Verschieben(double aDx, double aDy, int aVerbinden = -1);
    void Ausrichten(TAusrichten aArt);
    void NachVorne();
    void NachHinten();
    // Applies aAenderung to every selected item.
    void ElementeAendern(const QString &aText, const std::function<void(TElement &)> &aAenderung,
                         int aVerbinden = -1);

    // Clipboard form of the selection: a JSON array of items.
    QByteArray AuswahlAlsJson() const;
    // Pastes items into the current band, a little offset when aVersetzt, fitted into it
    // (Einpassen); selects them. Text that is not such an array is ignored.
    void EinfuegenAusJson(const QByteArray &aJson, bool aVersetzt);
    void Duplizieren();

    // Positions and sizes keep to a tenth of a millimetre, so files stay readable.
    static double Runden(double aMm);

signals:
    void VorlageGeaendert();
    void AuswahlGeaendert();

private:
    friend class TDesignerSchritt;
    void Setzen(const TVorlage &aVorlage);
    void AuswahlPruefen();
    void Stapeln(int aRichtung);

    TVorlage FVorlage;
    QString FDateiname;
    QUndoStack FStapel;
    QList<TElementStelle> FAuswahl;
    TBandStelle FBand;
};
