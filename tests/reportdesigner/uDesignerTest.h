#pragma once

// What the designer's window tests share: a small pipeline, a designer opened on it, and
// ways to reach its canvas, actions and items.

#include "uDesigner.h"
#include "uDesignerAnsicht.h"
#include "uDlgHelper.h"
#include "uErrors.h"
#include "uTestUmgebung.h"
#include "uVorlageSchreiber.h"
#include "uVorschau.h"

#include <QAction>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TFakePipeline : public TReportPipeline {
public:
    QString Name() const override { return QStringLiteral("Kurssicht"); }
    QList<TPipelineFeld> Felder() const override {
        return {{QStringLiteral("Name"), 0, TFeldTyp::Text},
                {QStringLiteral("Kurs"), 0, TFeldTyp::Text},
                {QStringLiteral("Jahrgang"), 0, TFeldTyp::Text}};
    }
    int RecordCount() const override { return 30; }
    QVariant Wert(int aRecord, const QString &aFeld) const override {
        if (aFeld == QStringLiteral("Name"))
            return QStringLiteral("Schüler %1").arg(aRecord + 1);
        if (aFeld == QStringLiteral("Kurs"))
            return aRecord < 15 ? QStringLiteral("M-GK1") : QStringLiteral("D-LK1");
        if (aFeld == QStringLiteral("Jahrgang"))
            return QStringLiteral("Q1");
        throw EVeltarisError(QStringLiteral("Feld %1 unbekannt").arg(aFeld));
    }
};

inline const TBandStelle Kopf{TBandArt::Seitenkopf, -1};
inline const TBandStelle Detail{TBandArt::Detail, -1};

inline QString Golden(const QString &aName) {
    return QStringLiteral(VELTARIS_TEST_DATA "/reports/") + aName;
}

inline QByteArray Json(const TVorlage &aVorlage) {
    return TVorlageSchreiber::AlsJson(aVorlage);
}

// A designer on the fake pipeline, opened before each test and closed after it.
class TDesignerUmgebung {
protected:
    QTemporaryDir FOrdner;
    TFakePipeline FPipeline;
    std::unique_ptr<TfrmDesigner> FDesigner;

    void Einrichten() {
        TDialogSeam::Activate();
        TestumgebungEinrichten();
        QVERIFY(FOrdner.isValid());
    }
    void Oeffnen() {
        FDesigner = std::make_unique<TfrmDesigner>(
            [this](const QString &aName) -> const TReportPipeline * {
                return aName == QStringLiteral("Kurssicht") ? &FPipeline : nullptr;
            },
            TVorlagenOrte{Golden(QString()), FOrdner.path()}, FOrdner.path());
        FDesigner->show();
        QVERIFY(QTest::qWaitForWindowExposed(FDesigner.get()));
    }
    // For tests of shortcuts and focus, which need the designer to be the active window.
    void OeffnenAktiv() {
        Oeffnen();
        FDesigner->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FDesigner.get()));
    }
    void Schliessen() {
        TDialogSeam::TakeMessages();
        // Closing must not ask: the test's changes are thrown away.
        Dokument().Stapel().setClean();
        FDesigner.reset();
        TVorschau::setBediener({});
    }

    TfrmDesigner &Designer() { return *FDesigner; }
    TDesignerDokument &Dokument() { return FDesigner->Dokument(); }
    TDesignerFlaeche &Flaeche() { return FDesigner->Ansicht().Flaeche(); }
    QAction *Aktion(const QString &aName) { return FDesigner->findChild<QAction *>(aName); }
    void Ausloesen(const QString &aAktion) {
        QAction *aktion = Aktion(aAktion);
        QVERIFY2(aktion, qPrintable(aAktion));
        aktion->trigger();
    }
    // The widget pixel of a point aX, aY millimetres into a band (inside the left margin).
    QPoint Punkt(const TBandStelle &aBand, double aX, double aY) {
        for (const TBandLage &lage : Flaeche().Lagen())
            if (lage.Stelle == aBand)
                return Flaeche()
                    .Pixel({Dokument().Vorlage().Seite.Raender.left() + aX, lage.Oben + aY})
                    .toPoint();
        return {};
    }
    // Drags aFeld from the field list onto the point aX, aY mm into the band; whether the
    // canvas took it.
    bool FeldAblegen(const QString &aFeld, const TBandStelle &aBand, double aX, double aY) {
        QMimeData daten;
        daten.setData(TDesignerFlaeche::FeldMime, aFeld.toUtf8());
        const QPoint ziel = Punkt(aBand, aX, aY);
        QDragEnterEvent hinein(ziel, Qt::CopyAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&Flaeche(), &hinein);
        if (!hinein.isAccepted())
            return false;
        QDropEvent ablegen(ziel, Qt::CopyAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&Flaeche(), &ablegen);
        return ablegen.isAccepted();
    }
    const TElement &Element(const TBandStelle &aBand, int aIndex) {
        return BandAn(Dokument().Vorlage(), aBand)->Elemente.at(aIndex);
    }
    // A detail band with two labels: A at (10, 1) 30 x 5 and B at (50, 2) 20 x 4.
    void ZweiElemente() {
        TVorlage v = TVorlage::Neu();
        TElement a = TDesignerFlaeche::NeuesElement(TElementArt::Label, {10, 1});
        a.Text = QStringLiteral("A");
        TElement b = TDesignerFlaeche::NeuesElement(TElementArt::Label, {50, 2});
        b.Text = QStringLiteral("B");
        b.Breite = 20;
        b.Hoehe = 4;
        BandAn(v, Detail)->Elemente = {a, b};
        Dokument().Laden(v, FOrdner.filePath(QStringLiteral("zwei.rtn")));
    }
};
