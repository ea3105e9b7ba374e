#include "uDesignerEigenschaften.h"

#include "uDlgHelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString BildFilter = u"Bilder|*.png;*.jpg;*.jpeg;*.bmp;*.gif|Alle Dateien|*.*"_s;
const QStringList Pipelines = {u"Kurssicht"_s, u"Schuelersicht"_s, u"NotenUebersicht"_s};
// Far above the small ids the canvas uses for its own runs, such as arrow-key moves.
constexpr int VerbindenBasis = 1 << 24;
constexpr int Sitzungen = 100000;
constexpr double Grenze = 9999;

template <typename T> T *Benannt(T *aWidget, const QString &aName) {
    aWidget->setObjectName(aName);
    return aWidget;
}

QFormLayout *Formular(QGroupBox *aBox) {
    auto *form = new QFormLayout(aBox);
    // Wrapped rows make the form report too small a height in a narrow dock; rows too
    // wide for it span both columns instead.
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

QDoubleSpinBox *Mm(const QString &aName, double aMinimum = -Grenze) {
    auto *sb = Benannt(new QDoubleSpinBox, aName);
    sb->setDecimals(1);
    sb->setRange(aMinimum, Grenze);
    sb->setSuffix(u" mm"_s);
    return sb;
}

QComboBox *Feldwahl(const QString &aName) {
    auto *cb = Benannt(new QComboBox, aName);
    cb->setEditable(true);
    cb->setInsertPolicy(QComboBox::NoInsert);
    return cb;
}

QWidget *Reihe(std::initializer_list<QWidget *> aWidgets, bool aWaagerecht) {
    auto *reihe = new QWidget;
    QBoxLayout *layout = aWaagerecht ? static_cast<QBoxLayout *>(new QHBoxLayout(reihe))
                                     : static_cast<QBoxLayout *>(new QVBoxLayout(reihe));
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : aWidgets)
        layout->addWidget(w);
    if (aWaagerecht)
        layout->addStretch();
    return reihe;
}

QString ArtName(TElementArt aArt) {
    switch (aArt) {
    case TElementArt::Label:
        return u"Text"_s;
    case TElementArt::Feld:
        return u"Datenfeld"_s;
    case TElementArt::Aggregat:
        return u"Berechnung"_s;
    case TElementArt::Linie:
        return u"Linie"_s;
    case TElementArt::Rechteck:
        return u"Rechteck"_s;
    case TElementArt::Bild:
        return u"Bild"_s;
    }
    return {};
}

bool MitText(const TElement &aElement) {
    return aElement.Art == TElementArt::Label || aElement.Art == TElementArt::Feld;
}

} // namespace

TDesignerEigenschaften::TDesignerEigenschaften(TDesignerDokument &aDokument, QWidget *aParent)
    : QWidget(aParent), FDokument(aDokument) {
    setObjectName(u"DesignerEigenschaften"_s);
    gbElement = Benannt(new QGroupBox(u"Element"_s), u"gbElement"_s);
    FElementForm = Formular(gbElement);
    ElementBauen(FElementForm);
    gbBand = Benannt(new QGroupBox(u"Band"_s), u"gbBand"_s);
    FBandForm = Formular(gbBand);
    BandBauen(FBandForm);
    gbBericht = Benannt(new QGroupBox(u"Bericht"_s), u"gbBericht"_s);
    FBerichtForm = Formular(gbBericht);
    BerichtBauen(FBerichtForm);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(gbElement);
    layout->addWidget(gbBand);
    layout->addWidget(gbBericht);
    layout->addStretch();

    connect(&FDokument, &TDesignerDokument::VorlageGeaendert, this,
            &TDesignerEigenschaften::Aktualisieren);
    connect(&FDokument, &TDesignerDokument::AuswahlGeaendert, this, [this] {
        // Typing on after picking other items must not merge into the last items' step.
        EingabeBeendet();
        Aktualisieren();
    });
    Aktualisieren();
}

void TDesignerEigenschaften::ElementBauen(QFormLayout *aForm) {
    const auto zahl = [this](QDoubleSpinBox *aEditor, const QString &aText, TEigenschaft aEig,
                             void (*aSetzen)(TElement &, double)) {
        FEditoren.append(aEditor);
        connect(aEditor, &QDoubleSpinBox::valueChanged, this, [=, this](double aWert) {
            Element(
                aEditor, aText, [&](TElement &e) { aSetzen(e, aWert); }, aEig);
        });
        connect(aEditor, &QDoubleSpinBox::editingFinished, this,
                &TDesignerEigenschaften::EingabeBeendet);
    };
    const auto schalter = [this](QCheckBox *aEditor, const QString &aText,
                                 void (*aSetzen)(TElement &, bool)) {
        FEditoren.append(aEditor);
        connect(aEditor, &QCheckBox::toggled, this, [=, this](bool aWert) {
            Element(aEditor, aText, [&](TElement &e) { aSetzen(e, aWert); });
        });
    };

    laArt = Benannt(new QLabel, u"laArt"_s);
    aForm->addRow(laArt);

    edText = Benannt(new QLineEdit, u"edText"_s);
    edText->setToolTip(u"Datenfelder als {Name}; {#page}, {#pages}, {#date}, {#time}"_s);
    FEditoren.append(edText);
    connect(edText, &QLineEdit::textEdited, this, [this](const QString &aText) {
        Element(
            edText, u"Text ändern"_s,
            [&](TElement &e) {
                if (MitText(e))
                    e.Text = aText;
            },
            TEigenschaft::Text);
    });
    connect(edText, &QLineEdit::editingFinished, this, &TDesignerEigenschaften::EingabeBeendet);
    aForm->addRow(u"Text"_s, edText);

    cbSchrift = Benannt(new QFontComboBox, u"cbSchrift"_s);
    cbSchrift->setMinimumContentsLength(8);
    cbSchrift->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FEditoren.append(cbSchrift);
    connect(cbSchrift, &QFontComboBox::currentFontChanged, this, [this](const QFont &aFont) {
        Element(cbSchrift, u"Schrift ändern"_s, [&](TElement &e) {
            if (e.IstText())
                e.Schrift.Familie = aFont.family();
        });
    });
    aForm->addRow(u"Schrift"_s, cbSchrift);

    sbGroesse = Benannt(new QDoubleSpinBox, u"sbGroesse"_s);
    sbGroesse->setDecimals(1);
    sbGroesse->setRange(1, 200);
    sbGroesse->setSuffix(u" pt"_s);
    zahl(sbGroesse, u"Schriftgröße ändern"_s, TEigenschaft::Groesse, [](TElement &e, double w) {
        if (e.IstText())
            e.Schrift.Groesse = w;
    });
    aForm->addRow(u"Größe"_s, sbGroesse);

    chFett = Benannt(new QCheckBox(u"Fett"_s), u"chFett"_s);
    chKursiv = Benannt(new QCheckBox(u"Kursiv"_s), u"chKursiv"_s);
    chUnterstrichen = Benannt(new QCheckBox(u"Unterstrichen"_s), u"chUnterstrichen"_s);
    schalter(chFett, u"Fett"_s, [](TElement &e, bool w) {
        if (e.IstText())
            e.Schrift.Fett = w;
    });
    schalter(chKursiv, u"Kursiv"_s, [](TElement &e, bool w) {
        if (e.IstText())
            e.Schrift.Kursiv = w;
    });
    schalter(chUnterstrichen, u"Unterstrichen"_s, [](TElement &e, bool w) {
        if (e.IstText())
            e.Schrift.Unterstrichen = w;
    });
    FStil = Reihe({chFett, chKursiv, chUnterstrichen}, true);
    aForm->addRow(FStil);

    cbAusrichtung = Benannt(new QComboBox, u"cbAusrichtung"_s);
    cbAusrichtung->addItem(u"Links"_s, int(TAusrichtung::Links));
    cbAusrichtung->addItem(u"Zentriert"_s, int(TAusrichtung::Zentriert));
    cbAusrichtung->addItem(u"Rechts"_s, int(TAusrichtung::Rechts));
    FEditoren.append(cbAusrichtung);
    connect(cbAusrichtung, &QComboBox::currentIndexChanged, this, [this] {
        const auto wert = TAusrichtung(cbAusrichtung->currentData().toInt());
        Element(cbAusrichtung, u"Ausrichtung ändern"_s, [&](TElement &e) {
            if (e.IstText())
                e.Ausrichtung = wert;
        });
    });
    aForm->addRow(u"Ausrichtung"_s, cbAusrichtung);

    chRahmen = Benannt(new QCheckBox(u"Rahmen"_s), u"chRahmen"_s);
    chUmbruch = Benannt(new QCheckBox(u"Zeilenumbruch"_s), u"chUmbruch"_s);
    chWachsen = Benannt(new QCheckBox(u"Kann wachsen"_s), u"chWachsen"_s);
    schalter(chRahmen, u"Rahmen"_s, [](TElement &e, bool w) {
        if (e.IstText())
            e.Rahmen = w;
    });
    schalter(chUmbruch, u"Zeilenumbruch"_s, [](TElement &e, bool w) {
        if (e.IstText())
            e.Umbruch = w;
    });
    schalter(chWachsen, u"Kann wachsen"_s, [](TElement &e, bool w) {
        if (e.IstText())
            e.Wachsen = w;
    });
    FSchalter = Reihe({chRahmen, chUmbruch, chWachsen}, false);
    aForm->addRow(FSchalter);

    sbX = Mm(u"sbX"_s);
    sbY = Mm(u"sbY"_s);
    sbBreite = Mm(u"sbBreite"_s);
    sbHoehe = Mm(u"sbHoehe"_s);
    zahl(sbX, u"X ändern"_s, TEigenschaft::X,
         [](TElement &e, double w) { e.X = TDesignerDokument::Runden(w); });
    zahl(sbY, u"Y ändern"_s, TEigenschaft::Y,
         [](TElement &e, double w) { e.Y = TDesignerDokument::Runden(w); });
    // Only a line runs left or up; other items keep a size of at least zero.
    zahl(sbBreite, u"Breite ändern"_s, TEigenschaft::Breite, [](TElement &e, double w) {
        e.Breite = TDesignerDokument::Runden(e.Art == TElementArt::Linie ? w : qMax(w, 0.0));
    });
    zahl(sbHoehe, u"Höhe ändern"_s, TEigenschaft::Hoehe, [](TElement &e, double w) {
        e.Hoehe = TDesignerDokument::Runden(e.Art == TElementArt::Linie ? w : qMax(w, 0.0));
    });
    aForm->addRow(u"X"_s, sbX);
    aForm->addRow(u"Y"_s, sbY);
    aForm->addRow(u"Breite"_s, sbBreite);
    aForm->addRow(u"Höhe"_s, sbHoehe);

    sbLinie = Benannt(new QDoubleSpinBox, u"sbLinie"_s);
    sbLinie->setDecimals(2);
    sbLinie->setRange(0, 20);
    sbLinie->setSingleStep(0.1);
    sbLinie->setSuffix(u" mm"_s);
    zahl(sbLinie, u"Linienstärke ändern"_s, TEigenschaft::Linie, [](TElement &e, double w) {
        if (e.Art != TElementArt::Bild)
            e.Linienstaerke = w;
    });
    aForm->addRow(u"Linienstärke"_s, sbLinie);

    cbFunktion = Benannt(new QComboBox, u"cbFunktion"_s);
    cbFunktion->addItem(u"Anzahl"_s, int(TAggregatFunktion::Anzahl));
    cbFunktion->addItem(u"Mittelwert"_s, int(TAggregatFunktion::Mittel));
    FEditoren.append(cbFunktion);
    connect(cbFunktion, &QComboBox::currentIndexChanged, this, [this] {
        const auto wert = TAggregatFunktion(cbFunktion->currentData().toInt());
        Element(cbFunktion, u"Funktion ändern"_s, [&](TElement &e) {
            if (e.Art == TElementArt::Aggregat)
                e.Funktion = wert;
        });
    });
    aForm->addRow(u"Funktion"_s, cbFunktion);

    cbAggregatFeld = Feldwahl(u"cbAggregatFeld"_s);
    FEditoren.append(cbAggregatFeld);
    connect(cbAggregatFeld, &QComboBox::editTextChanged, this, [this](const QString &aText) {
        Element(
            cbAggregatFeld, u"Feld ändern"_s,
            [&](TElement &e) {
                if (e.Art == TElementArt::Aggregat)
                    e.Feld = aText;
            },
            TEigenschaft::AggregatFeld);
    });
    connect(cbAggregatFeld->lineEdit(), &QLineEdit::editingFinished, this,
            &TDesignerEigenschaften::EingabeBeendet);
    aForm->addRow(u"Feld"_s, cbAggregatFeld);

    sbNachkomma = Benannt(new QSpinBox, u"sbNachkomma"_s);
    sbNachkomma->setRange(0, 6);
    FEditoren.append(sbNachkomma);
    connect(sbNachkomma, &QSpinBox::valueChanged, this, [this](int aWert) {
        Element(
            sbNachkomma, u"Nachkommastellen ändern"_s,
            [&](TElement &e) {
                if (e.Art == TElementArt::Aggregat)
                    e.Nachkommastellen = aWert;
            },
            TEigenschaft::Nachkomma);
    });
    connect(sbNachkomma, &QSpinBox::editingFinished, this, &TDesignerEigenschaften::EingabeBeendet);
    aForm->addRow(u"Nachkommastellen"_s, sbNachkomma);

    edDatei = Benannt(new QLineEdit, u"edDatei"_s);
    FEditoren.append(edDatei);
    connect(edDatei, &QLineEdit::textEdited, this, [this](const QString &aText) {
        Element(
            edDatei, u"Bilddatei ändern"_s,
            [&](TElement &e) {
                if (e.Art == TElementArt::Bild)
                    e.Datei = aText;
            },
            TEigenschaft::Datei);
    });
    connect(edDatei, &QLineEdit::editingFinished, this, &TDesignerEigenschaften::EingabeBeendet);
    btDatei = Benannt(new QPushButton(u"…"_s), u"btDatei"_s);
    btDatei->setToolTip(u"Bilddatei wählen"_s);
    btDatei->setFixedWidth(btDatei->fontMetrics().horizontalAdvance(u"…"_s) + 16);
    connect(btDatei, &QPushButton::clicked, this, &TDesignerEigenschaften::DateiWaehlen);
    FDatei = Reihe({edDatei, btDatei}, true);
    static_cast<QBoxLayout *>(FDatei->layout())->setStretch(0, 1);
    aForm->addRow(u"Datei"_s, FDatei);

    twAnzeige = Benannt(new QTableWidget(0, 2), u"twAnzeige"_s);
    twAnzeige->setHorizontalHeaderLabels({u"Wert"_s, u"Ausgabe"_s});
    twAnzeige->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    twAnzeige->verticalHeader()->hide();
    twAnzeige->setSelectionBehavior(QAbstractItemView::SelectRows);
    twAnzeige->setMinimumHeight(100);
    twAnzeige->setToolTip(u"Feldwerte, die anders gedruckt werden, z. B. „True“ als „ja“"_s);
    FEditoren.append(twAnzeige);
    connect(twAnzeige, &QTableWidget::itemChanged, this,
            &TDesignerEigenschaften::AnzeigeUebernehmen);
    btAnzeigeNeu = Benannt(new QPushButton(u"Hinzufügen"_s), u"btAnzeigeNeu"_s);
    btAnzeigeWeg = Benannt(new QPushButton(u"Entfernen"_s), u"btAnzeigeWeg"_s);
    connect(btAnzeigeNeu, &QPushButton::clicked, this, &TDesignerEigenschaften::AnzeigeZeileNeu);
    connect(btAnzeigeWeg, &QPushButton::clicked, this, &TDesignerEigenschaften::AnzeigeZeileWeg);
    FAnzeige = new QWidget;
    auto *anzeige = new QVBoxLayout(FAnzeige);
    anzeige->setContentsMargins(0, 0, 0, 0);
    anzeige->addWidget(new QLabel(u"Anzeige"_s));
    anzeige->addWidget(twAnzeige);
    anzeige->addWidget(Reihe({btAnzeigeNeu, btAnzeigeWeg}, true));
    aForm->addRow(FAnzeige);
}

void TDesignerEigenschaften::BandBauen(QFormLayout *aForm) {
    laBand = Benannt(new QLabel, u"laBand"_s);
    aForm->addRow(laBand);

    sbBandHoehe = Mm(u"sbBandHoehe"_s, 0);
    FEditoren.append(sbBandHoehe);
    connect(sbBandHoehe, &QDoubleSpinBox::valueChanged, this, [this](double aWert) {
        Band(
            sbBandHoehe, u"Bandhöhe ändern"_s,
            [&](TBand &b) { b.Hoehe = TDesignerDokument::Runden(aWert); }, TEigenschaft::BandHoehe);
    });
    connect(sbBandHoehe, &QDoubleSpinBox::editingFinished, this,
            &TDesignerEigenschaften::EingabeBeendet);
    aForm->addRow(u"Höhe"_s, sbBandHoehe);

    aForm->addRow(new QLabel(u"Nur drucken, wenn"_s));
    cbBedFeld = Feldwahl(u"cbBedFeld"_s);
    cbBedFeld->setToolTip(u"Leer: immer drucken"_s);
    FEditoren.append(cbBedFeld);
    connect(cbBedFeld, &QComboBox::editTextChanged, this, [this](const QString &aText) {
        Band(
            cbBedFeld, u"Druckbedingung ändern"_s,
            [&](TBand &b) { b.Bedingung.Feld = aText.trimmed(); }, TEigenschaft::BedFeld);
    });
    connect(cbBedFeld->lineEdit(), &QLineEdit::editingFinished, this,
            &TDesignerEigenschaften::EingabeBeendet);
    aForm->addRow(u"Feld"_s, cbBedFeld);

    cbBedVergleich = Benannt(new QComboBox, u"cbBedVergleich"_s);
    cbBedVergleich->addItem(u"gleich"_s, int(TVergleich::Gleich));
    cbBedVergleich->addItem(u"ungleich"_s, int(TVergleich::Ungleich));
    FEditoren.append(cbBedVergleich);
    connect(cbBedVergleich, &QComboBox::currentIndexChanged, this, [this] {
        const auto wert = TVergleich(cbBedVergleich->currentData().toInt());
        Band(cbBedVergleich, u"Druckbedingung ändern"_s,
             [&](TBand &b) { b.Bedingung.Vergleich = wert; });
    });
    aForm->addRow(u"Vergleich"_s, cbBedVergleich);

    edBedWert = Benannt(new QLineEdit, u"edBedWert"_s);
    FEditoren.append(edBedWert);
    connect(edBedWert, &QLineEdit::textEdited, this, [this](const QString &aText) {
        Band(
            edBedWert, u"Druckbedingung ändern"_s, [&](TBand &b) { b.Bedingung.Wert = aText; },
            TEigenschaft::BedWert);
    });
    connect(edBedWert, &QLineEdit::editingFinished, this, &TDesignerEigenschaften::EingabeBeendet);
    aForm->addRow(u"Wert"_s, edBedWert);

    laGruppe = new QLabel(u"Gruppe"_s);
    aForm->addRow(laGruppe);
    cbGruppenFeld = Feldwahl(u"cbGruppenFeld"_s);
    FEditoren.append(cbGruppenFeld);
    connect(cbGruppenFeld, &QComboBox::editTextChanged, this, [this](const QString &aText) {
        Gruppe(
            cbGruppenFeld, u"Gruppenfeld ändern"_s,
            [&](TBandGruppe &g) { g.Feld = aText.trimmed(); }, TEigenschaft::GruppenFeld);
    });
    connect(cbGruppenFeld->lineEdit(), &QLineEdit::editingFinished, this,
            &TDesignerEigenschaften::EingabeBeendet);
    aForm->addRow(u"Feld"_s, cbGruppenFeld);

    const auto schalter = [this, aForm](QCheckBox *aEditor, void (*aSetzen)(TBandGruppe &, bool)) {
        FEditoren.append(aEditor);
        connect(aEditor, &QCheckBox::toggled, this, [=, this](bool aWert) {
            Gruppe(aEditor, aEditor->text(), [&](TBandGruppe &g) { aSetzen(g, aWert); });
        });
        aForm->addRow(aEditor);
    };
    chNeueSeite = Benannt(new QCheckBox(u"Neue Seite"_s), u"chNeueSeite"_s);
    chKopfWiederholen = Benannt(new QCheckBox(u"Kopf wiederholen"_s), u"chKopfWiederholen"_s);
    chZusammenhalten = Benannt(new QCheckBox(u"Zusammenhalten"_s), u"chZusammenhalten"_s);
    chNeueSeite->setToolTip(u"Jede Gruppe beginnt auf einer neuen Seite"_s);
    chKopfWiederholen->setToolTip(u"Der Gruppenkopf steht oben auf jeder Folgeseite"_s);
    chZusammenhalten->setToolTip(u"Eine Gruppe, die nicht mehr auf die Seite passt, beginnt "
                                 u"auf der nächsten"_s);
    schalter(chNeueSeite, [](TBandGruppe &g, bool w) { g.NeueSeite = w; });
    schalter(chKopfWiederholen, [](TBandGruppe &g, bool w) { g.KopfWiederholen = w; });
    schalter(chZusammenhalten, [](TBandGruppe &g, bool w) { g.Zusammenhalten = w; });
}

void TDesignerEigenschaften::BerichtBauen(QFormLayout *aForm) {
    cbPipeline = Benannt(new QComboBox, u"cbPipeline"_s);
    for (const QString &name : Pipelines)
        cbPipeline->addItem(name, name);
    FEditoren.append(cbPipeline);
    connect(cbPipeline, &QComboBox::currentIndexChanged, this, [this] {
        const QString wert = cbPipeline->currentData().toString();
        Vorlage(cbPipeline, u"Datenquelle ändern"_s, [&](TVorlage &v) { v.Pipeline = wert; });
    });
    aForm->addRow(u"Datenquelle"_s, cbPipeline);

    cbGeraet = Benannt(new QComboBox, u"cbGeraet"_s);
    cbGeraet->addItem(u"Bildschirm"_s, u"Screen"_s);
    cbGeraet->addItem(u"Drucker"_s, u"Printer"_s);
    cbGeraet->addItem(u"PDF"_s, u"PDF"_s);
    FEditoren.append(cbGeraet);
    connect(cbGeraet, &QComboBox::currentIndexChanged, this, [this] {
        const QString wert = cbGeraet->currentData().toString();
        Vorlage(cbGeraet, u"Ausgabegerät ändern"_s, [&](TVorlage &v) { v.Geraet = wert; });
    });
    aForm->addRow(u"Gerät"_s, cbGeraet);

    cbPapier = Benannt(new QComboBox, u"cbPapier"_s);
    const std::pair<QPageSize::PageSizeId, QString> papiere[] = {
        {QPageSize::A4, u"A4"_s}, {QPageSize::A5, u"A5"_s},         {QPageSize::A3, u"A3"_s},
        {QPageSize::B5, u"B5"_s}, {QPageSize::Letter, u"Letter"_s}, {QPageSize::Legal, u"Legal"_s}};
    for (const auto &[id, name] : papiere)
        cbPapier->addItem(name, int(id));
    cbPapier->addItem(u"Eigenes"_s, int(QPageSize::Custom));
    FEditoren.append(cbPapier);
    connect(cbPapier, &QComboBox::currentIndexChanged, this, [this] {
        const auto wert = QPageSize::PageSizeId(cbPapier->currentData().toInt());
        Vorlage(cbPapier, u"Papier ändern"_s, [&](TVorlage &v) {
            TSeiteneinrichtung &s = v.Seite;
            if (wert == QPageSize::Custom) {
                // Starts from the paper chosen so far, which is what one usually adjusts.
                if (s.EigeneGroesse.isEmpty() && s.Papier != QPageSize::Custom) {
                    const QSizeF mm = QPageSize(s.Papier).size(QPageSize::Millimeter);
                    s.EigeneGroesse = {TDesignerDokument::Runden(mm.width()),
                                       TDesignerDokument::Runden(mm.height())};
                }
            } else {
                // Files keep the size only for custom paper; so does the template.
                s.EigeneGroesse = {};
            }
            s.Papier = wert;
        });
    });
    aForm->addRow(u"Papier"_s, cbPapier);

    const auto mm = [this, aForm](QDoubleSpinBox *aEditor, const QString &aLabel,
                                  const QString &aText, TEigenschaft aEig,
                                  void (*aSetzen)(TSeiteneinrichtung &, double)) {
        FEditoren.append(aEditor);
        connect(aEditor, &QDoubleSpinBox::valueChanged, this, [=, this](double aWert) {
            Vorlage(
                aEditor, aText, [&](TVorlage &v) { aSetzen(v.Seite, aWert); }, aEig);
        });
        connect(aEditor, &QDoubleSpinBox::editingFinished, this,
                &TDesignerEigenschaften::EingabeBeendet);
        aForm->addRow(aLabel, aEditor);
    };
    sbPapierBreite = Mm(u"sbPapierBreite"_s, 1);
    sbPapierHoehe = Mm(u"sbPapierHoehe"_s, 1);
    mm(sbPapierBreite, u"Breite"_s, u"Papierbreite ändern"_s, TEigenschaft::PapierBreite,
       [](TSeiteneinrichtung &s, double w) { s.EigeneGroesse.setWidth(w); });
    mm(sbPapierHoehe, u"Höhe"_s, u"Papierhöhe ändern"_s, TEigenschaft::PapierHoehe,
       [](TSeiteneinrichtung &s, double w) { s.EigeneGroesse.setHeight(w); });

    cbLage = Benannt(new QComboBox, u"cbLage"_s);
    cbLage->addItem(u"Hochformat"_s, false);
    cbLage->addItem(u"Querformat"_s, true);
    FEditoren.append(cbLage);
    connect(cbLage, &QComboBox::currentIndexChanged, this, [this] {
        const bool quer = cbLage->currentData().toBool();
        Vorlage(cbLage, u"Ausrichtung ändern"_s, [&](TVorlage &v) { v.Seite.Quer = quer; });
    });
    aForm->addRow(u"Ausrichtung"_s, cbLage);

    sbRandLinks = Mm(u"sbRandLinks"_s, 0);
    sbRandOben = Mm(u"sbRandOben"_s, 0);
    sbRandRechts = Mm(u"sbRandRechts"_s, 0);
    sbRandUnten = Mm(u"sbRandUnten"_s, 0);
    mm(sbRandLinks, u"Rand links"_s, u"Rand ändern"_s, TEigenschaft::RandLinks,
       [](TSeiteneinrichtung &s, double w) { s.Raender.setLeft(w); });
    mm(sbRandOben, u"Rand oben"_s, u"Rand ändern"_s, TEigenschaft::RandOben,
       [](TSeiteneinrichtung &s, double w) { s.Raender.setTop(w); });
    mm(sbRandRechts, u"Rand rechts"_s, u"Rand ändern"_s, TEigenschaft::RandRechts,
       [](TSeiteneinrichtung &s, double w) { s.Raender.setRight(w); });
    mm(sbRandUnten, u"Rand unten"_s, u"Rand ändern"_s, TEigenschaft::RandUnten,
       [](TSeiteneinrichtung &s, double w) { s.Raender.setBottom(w); });
}

void TDesignerEigenschaften::setFelder(const QStringList &aFelder) {
    FFelder = aFelder;
    std::vector<QSignalBlocker> blocker;
    for (QComboBox *cb : {cbAggregatFeld, cbBedFeld, cbGruppenFeld}) {
        blocker.emplace_back(cb);
        const QString text = cb->currentText();
        cb->clear();
        if (cb == cbBedFeld)
            cb->addItem(QString()); // always print
        cb->addItems(aFelder);
        cb->setEditText(text);
    }
}

int TDesignerEigenschaften::Verbinden(TEigenschaft aEigenschaft) const {
    if (aEigenschaft == TEigenschaft::Anzahl)
        return -1;
    return VerbindenBasis + (FSitzung % Sitzungen) * int(TEigenschaft::Anzahl) + int(aEigenschaft);
}

void TDesignerEigenschaften::Element(QWidget *aQuelle, const QString &aText,
                                     const std::function<void(TElement &)> &aAenderung,
                                     TEigenschaft aEigenschaft) {
    FQuelle = aQuelle;
    const auto zurueck = qScopeGuard([this] { FQuelle = nullptr; });
    FDokument.ElementeAendern(aText, aAenderung, Verbinden(aEigenschaft));
}

void TDesignerEigenschaften::Vorlage(QWidget *aQuelle, const QString &aText,
                                     const std::function<void(TVorlage &)> &aAenderung,
                                     TEigenschaft aEigenschaft) {
    FQuelle = aQuelle;
    const auto zurueck = qScopeGuard([this] { FQuelle = nullptr; });
    FDokument.Aendern(aText, aAenderung, Verbinden(aEigenschaft));
}

void TDesignerEigenschaften::Band(QWidget *aQuelle, const QString &aText,
                                  const std::function<void(TBand &)> &aAenderung,
                                  TEigenschaft aEigenschaft) {
    const TBandStelle stelle = FDokument.AktuellesBand();
    Vorlage(
        aQuelle, aText,
        [&](TVorlage &v) {
            if (TBand *band = BandAn(v, stelle))
                aAenderung(*band);
        },
        aEigenschaft);
}

void TDesignerEigenschaften::Gruppe(QWidget *aQuelle, const QString &aText,
                                    const std::function<void(TBandGruppe &)> &aAenderung,
                                    TEigenschaft aEigenschaft) {
    const int gruppe = FDokument.AktuellesBand().Gruppe;
    Vorlage(
        aQuelle, aText,
        [&](TVorlage &v) {
            if (gruppe >= 0 && gruppe < v.Gruppen.size())
                aAenderung(v.Gruppen[gruppe]);
        },
        aEigenschaft);
}

void TDesignerEigenschaften::Aktualisieren() {
    std::vector<QSignalBlocker> blocker;
    blocker.reserve(size_t(FEditoren.size()));
    for (QWidget *editor : std::as_const(FEditoren))
        blocker.emplace_back(editor);

    const TVorlage &vorlage = FDokument.Vorlage();
    const QList<TElementStelle> &auswahl = FDokument.Auswahl();
    const TElement *element = auswahl.isEmpty() ? nullptr : ElementAn(vorlage, auswahl.first());
    gbElement->setVisible(element);
    if (element) {
        laArt->setText(
            auswahl.size() > 1
                ? u"%1 (%2 Elemente gewählt)"_s.arg(ArtName(element->Art)).arg(auswahl.size())
                : ArtName(element->Art));
        ElementZeigen(*element);
    }
    const TBandStelle stelle = FDokument.AktuellesBand();
    const TBand *band = element ? nullptr : BandAn(vorlage, stelle);
    gbBand->setVisible(band);
    if (band)
        BandZeigen(*band, stelle);
    BerichtZeigen(vorlage);
}

void TDesignerEigenschaften::ElementZeigen(const TElement &aElement) {
    const bool istText = aElement.IstText();
    const bool aggregat = aElement.Art == TElementArt::Aggregat;
    FElementForm->setRowVisible(edText, MitText(aElement));
    for (QWidget *zeile : {static_cast<QWidget *>(cbSchrift), static_cast<QWidget *>(sbGroesse),
                           FStil, static_cast<QWidget *>(cbAusrichtung), FSchalter})
        FElementForm->setRowVisible(zeile, istText);
    FElementForm->setRowVisible(sbLinie, aElement.Art != TElementArt::Bild);
    FElementForm->setRowVisible(cbFunktion, aggregat);
    FElementForm->setRowVisible(cbAggregatFeld, aggregat);
    FElementForm->setRowVisible(sbNachkomma, aggregat);
    sbNachkomma->setEnabled(aElement.Funktion == TAggregatFunktion::Mittel);
    FElementForm->setRowVisible(FDatei, aElement.Art == TElementArt::Bild);
    FElementForm->setRowVisible(FAnzeige, aElement.Art == TElementArt::Feld);

    Zeigen(edText, aElement.Text);
    if (cbSchrift != FQuelle)
        cbSchrift->setCurrentFont(QFont(aElement.Schrift.Familie));
    Zeigen(sbGroesse, aElement.Schrift.Groesse);
    Zeigen(chFett, aElement.Schrift.Fett);
    Zeigen(chKursiv, aElement.Schrift.Kursiv);
    Zeigen(chUnterstrichen, aElement.Schrift.Unterstrichen);
    Zeigen(cbAusrichtung, int(aElement.Ausrichtung));
    Zeigen(chRahmen, aElement.Rahmen);
    Zeigen(chUmbruch, aElement.Umbruch);
    Zeigen(chWachsen, aElement.Wachsen);
    const double minimum = aElement.Art == TElementArt::Linie ? -Grenze : 0;
    for (QDoubleSpinBox *sb : {sbBreite, sbHoehe})
        if (sb != FQuelle)
            sb->setMinimum(minimum);
    Zeigen(sbX, aElement.X);
    Zeigen(sbY, aElement.Y);
    Zeigen(sbBreite, aElement.Breite);
    Zeigen(sbHoehe, aElement.Hoehe);
    Zeigen(sbLinie, aElement.Linienstaerke);
    Zeigen(cbFunktion, int(aElement.Funktion));
    ZeigenText(cbAggregatFeld, aElement.Feld);
    Zeigen(sbNachkomma, aElement.Nachkommastellen);
    Zeigen(edDatei, aElement.Datei);
    if (twAnzeige != FQuelle)
        AnzeigeZeigen(aElement.Anzeige);
}

void TDesignerEigenschaften::AnzeigeZeigen(const QMap<QString, QString> &aAnzeige) {
    twAnzeige->setRowCount(0);
    for (auto it = aAnzeige.cbegin(); it != aAnzeige.cend(); ++it) {
        const int zeile = twAnzeige->rowCount();
        twAnzeige->insertRow(zeile);
        twAnzeige->setItem(zeile, 0, new QTableWidgetItem(it.key()));
        twAnzeige->setItem(zeile, 1, new QTableWidgetItem(it.value()));
    }
}

void TDesignerEigenschaften::BandZeigen(const TBand &aBand, const TBandStelle &aStelle) {
    laBand->setText(BandName(FDokument.Vorlage(), aStelle));
    Zeigen(sbBandHoehe, aBand.Hoehe);
    ZeigenText(cbBedFeld, aBand.Bedingung.Feld);
    Zeigen(cbBedVergleich, int(aBand.Bedingung.Vergleich));
    Zeigen(edBedWert, aBand.Bedingung.Wert);
    const bool bedingt = !aBand.Bedingung.Feld.isEmpty();
    cbBedVergleich->setEnabled(bedingt);
    edBedWert->setEnabled(bedingt);

    const QList<TBandGruppe> &gruppen = FDokument.Vorlage().Gruppen;
    const bool gruppe = aStelle.Gruppe >= 0 && aStelle.Gruppe < gruppen.size();
    for (QWidget *zeile :
         {static_cast<QWidget *>(laGruppe), static_cast<QWidget *>(cbGruppenFeld),
          static_cast<QWidget *>(chNeueSeite), static_cast<QWidget *>(chKopfWiederholen),
          static_cast<QWidget *>(chZusammenhalten)})
        FBandForm->setRowVisible(zeile, gruppe);
    if (!gruppe)
        return;
    const TBandGruppe &g = gruppen.at(aStelle.Gruppe);
    ZeigenText(cbGruppenFeld, g.Feld);
    Zeigen(chNeueSeite, g.NeueSeite);
    Zeigen(chKopfWiederholen, g.KopfWiederholen);
    Zeigen(chZusammenhalten, g.Zusammenhalten);
}

void TDesignerEigenschaften::BerichtZeigen(const TVorlage &aVorlage) {
    // A file may name a source or paper this list lacks; it is shown, not replaced.
    if (cbPipeline->findData(aVorlage.Pipeline) < 0)
        cbPipeline->addItem(aVorlage.Pipeline, aVorlage.Pipeline);
    Zeigen(cbPipeline, aVorlage.Pipeline);
    Zeigen(cbGeraet, aVorlage.Geraet);
    const TSeiteneinrichtung &s = aVorlage.Seite;
    if (cbPapier->findData(int(s.Papier)) < 0)
        cbPapier->insertItem(cbPapier->count() - 1, QPageSize::name(s.Papier), int(s.Papier));
    Zeigen(cbPapier, int(s.Papier));
    const bool eigenes = s.Papier == QPageSize::Custom;
    FBerichtForm->setRowVisible(sbPapierBreite, eigenes);
    FBerichtForm->setRowVisible(sbPapierHoehe, eigenes);
    Zeigen(sbPapierBreite, s.EigeneGroesse.width());
    Zeigen(sbPapierHoehe, s.EigeneGroesse.height());
    Zeigen(cbLage, s.Quer);
    Zeigen(sbRandLinks, s.Raender.left());
    Zeigen(sbRandOben, s.Raender.top());
    Zeigen(sbRandRechts, s.Raender.right());
    Zeigen(sbRandUnten, s.Raender.bottom());
}

void TDesignerEigenschaften::Zeigen(QDoubleSpinBox *aEditor, double aWert) {
    if (aEditor != FQuelle)
        aEditor->setValue(aWert);
}

void TDesignerEigenschaften::Zeigen(QSpinBox *aEditor, int aWert) {
    if (aEditor != FQuelle)
        aEditor->setValue(aWert);
}

void TDesignerEigenschaften::Zeigen(QLineEdit *aEditor, const QString &aText) {
    if (aEditor != FQuelle && aEditor->text() != aText)
        aEditor->setText(aText);
}

void TDesignerEigenschaften::Zeigen(QCheckBox *aEditor, bool aWert) {
    aEditor->setChecked(aWert);
}

void TDesignerEigenschaften::Zeigen(QComboBox *aEditor, const QVariant &aDaten) {
    aEditor->setCurrentIndex(aEditor->findData(aDaten));
}

void TDesignerEigenschaften::ZeigenText(QComboBox *aEditor, const QString &aText) {
    if (aEditor != FQuelle && aEditor->currentText() != aText)
        aEditor->setEditText(aText);
}

void TDesignerEigenschaften::AnzeigeUebernehmen() {
    QMap<QString, QString> anzeige;
    for (int zeile = 0; zeile < twAnzeige->rowCount(); ++zeile) {
        const QTableWidgetItem *wert = twAnzeige->item(zeile, 0);
        const QTableWidgetItem *ausgabe = twAnzeige->item(zeile, 1);
        const QString w = wert ? wert->text() : QString();
        const QString a = ausgabe ? ausgabe->text() : QString();
        // A row just added and not yet filled in is no entry; an empty value may be one.
        if (!w.isEmpty() || !a.isEmpty())
            anzeige.insert(w, a);
    }
    Element(twAnzeige, u"Anzeige ändern"_s, [&](TElement &e) {
        if (e.Art == TElementArt::Feld)
            e.Anzeige = anzeige;
    });
}

void TDesignerEigenschaften::AnzeigeZeileNeu() {
    const int zeile = twAnzeige->rowCount();
    {
        const QSignalBlocker blocker(twAnzeige);
        twAnzeige->insertRow(zeile);
        twAnzeige->setItem(zeile, 0, new QTableWidgetItem);
        twAnzeige->setItem(zeile, 1, new QTableWidgetItem);
    }
    twAnzeige->setCurrentCell(zeile, 0);
    twAnzeige->editItem(twAnzeige->item(zeile, 0));
}

void TDesignerEigenschaften::AnzeigeZeileWeg() {
    QList<int> zeilen;
    for (const QModelIndex &index : twAnzeige->selectionModel()->selectedRows())
        zeilen.append(index.row());
    if (zeilen.isEmpty() && twAnzeige->currentRow() >= 0)
        zeilen.append(twAnzeige->currentRow());
    if (zeilen.isEmpty())
        return;
    std::sort(zeilen.begin(), zeilen.end(), std::greater<>());
    {
        const QSignalBlocker blocker(twAnzeige);
        for (int zeile : std::as_const(zeilen))
            twAnzeige->removeRow(zeile);
    }
    AnzeigeUebernehmen();
}

void TDesignerEigenschaften::DateiWaehlen() {
    const QString ordner = FDokument.Vorlage().Ordner;
    QString name = edDatei->text();
    if (!name.isEmpty() && !ordner.isEmpty() && QFileInfo(name).isRelative())
        name = QDir(ordner).filePath(name);
    if (!ExecuteOpenDialog(u"png"_s, BildFilter, ordner, QFileDialog::Options(), nullptr, name))
        return;
    // Inside the template's folder the name stays relative, so both can move together.
    if (!ordner.isEmpty()) {
        const QString relativ = QDir(ordner).relativeFilePath(name);
        if (!relativ.startsWith(u"..") && QFileInfo(relativ).isRelative())
            name = relativ;
    }
    EingabeBeendet();
    Element(btDatei, u"Bilddatei ändern"_s, [&](TElement &e) {
        if (e.Art == TElementArt::Bild)
            e.Datei = name;
    });
}
