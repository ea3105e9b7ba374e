#pragma once

#include "uDesignerDokument.h"
#include "uDesignerEigenschaft.h"

#include <QStringList>
#include <QWidget>
#include <tuple>
#include <vector>

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

// The designer's property editor: the selected items, or the current band when nothing is
// selected, and the report's page settings. Its editors are made from the table of
// DesignerEigenschaften. It only shows the document and calls its Aendern; every edit is
// one undo step, a run of typing into one editor included.
class TDesignerEigenschaften : public QWidget {
    Q_OBJECT

public:
    explicit TDesignerEigenschaften(TDesignerDokument &aDokument, QWidget *aParent = nullptr);
    ~TDesignerEigenschaften() override;

    // The fields of the template's pipeline, offered by the field combo boxes.
    void setFelder(const QStringList &aFelder);

protected:
    // Undo and redo keys in an editor go to the document's steps, not the editor's own.
    bool eventFilter(QObject *aObjekt, QEvent *aEreignis) override;

private:
    // One property's editor in its form.
    struct TEditor {
        const TEigenschaft *Eigenschaft;
        QWidget *Widget; // shows the value; edits come from it
        QWidget *Zeile;  // the form's field: the editor, or the row it shares
        QLabel *Ueberschrift = nullptr;
    };
    // What the panel shows: the first selected item, the current band when nothing is
    // selected and that band's group, the template; nullptr where there is none.
    using TGezeigt =
        std::tuple<const TElement *, const TBand *, const TBandGruppe *, const TVorlage *>;

    QGroupBox *Gruppenkasten(const QString &aName, const QString &aTitel, QLabel *aKopf);
    void EditorenBauen();
    TEditor EditorBauen(const TEigenschaft &aEigenschaft);
    TEditor DateiEditorBauen(const TEigenschaft &aEigenschaft);
    QLineEdit *Textfeld(const TEigenschaft &aEigenschaft);
    QFormLayout *Form(const TEigenschaft &aEigenschaft) const;

    void Aktualisieren();
    void EditorZeigen(const TEditor &aEditor, const TGezeigt &aGezeigt);
    void WertZeigen(const TEditor &aEditor, const QVariant &aWert);

    // Writes the value to what the panel shows: every selected item of the property's
    // kinds, the current band or group, or the template. aQuelle keeps its text while the
    // document reports the change back, so typing is not disturbed by the refresh.
    void Schreiben(const TEigenschaft &aEigenschaft, QWidget *aQuelle, const QVariant &aWert);
    template <typename T>
    void Aendern(const TEigenschaft &aEigenschaft, const TZugriff<T> &aZugriff,
                 const QVariant &aWert, int aVerbinden);
    int Verbinden(const TEigenschaft &aEigenschaft) const;
    // The next input is a new undo step, and the editor typed into shows what the document
    // made of its value (a position held inside the band, a size of at least zero).
    void EingabeBeendet();

    void DateiWaehlen(const TEigenschaft &aEigenschaft, QLineEdit *aEditor, QWidget *aKnopf);

    TDesignerDokument &FDokument;
    QWidget *FQuelle = nullptr;
    // Counts finished inputs: the next input in the same editor is a new undo step.
    int FSitzung = 0;
    std::vector<TEditor> FEditoren; // their signals are blocked while the panel refreshes

    QGroupBox *gbElement;
    QGroupBox *gbBand;
    QGroupBox *gbBericht;
    QLabel *laArt;
    QLabel *laBand;
};
