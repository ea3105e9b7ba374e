// The whole road a teacher takes through a school's grade archive, in the real main window
// (offscreen): load, build both trees, pick the largest course, switch between notes and
// points, take over the proposed grades of the whole course, search a pupil, fill the print
// buffer for each view, save. Every step that changes what is shown ends with the window repainted.
//
//   gesamtweg_bench [Google Benchmark options]
//   gesamtweg_bench --speicher ARCHIV   peak memory of the window with that archive loaded

#include "frmMainForm.h"
#include "uBenchHelfer.h"
#include "uDlgHelper.h"
#include "uDruckQuelle.h"
#include "uDruckdaten.h"
#include "uFachwert.h"
#include "uHalde.h"
#include "uNotenbuch.h"
#include "uProgrammOrdner.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The main window as the program shows it, with one sample archive loaded.
class TFenster {
public:
    explicit TFenster(const QString &aArchiv) {
        FFenster.resize(1120, 720);
        FFenster.show();
        FFenster.NotendateiLaden(aArchiv);
        Zeichnen();
    }

    TfrmMain *operator->() { return &FFenster; }

    template <typename T> T *Kind(const QString &aName) { return FFenster.findChild<T *>(aName); }
    void Ausfuehren(const QString &aAktion) { Kind<QAction>(aAktion)->trigger(); }
    void Zeichnen() {
        QCoreApplication::processEvents();
        FFenster.repaint();
    }

    // The tree node of the course with the most pupils, and that of the one with the fewest.
    QTreeWidgetItem *KursKnoten(bool aGroesster) {
        int bester = 0;
        for (int i = 1; i < FFenster.Notenbuch().Noten().Count(); ++i) {
            const int n = FFenster.Notenbuch().Noten().Items(i)->Count();
            const int b = FFenster.Notenbuch().Noten().Items(bester)->Count();
            if (aGroesster ? n > b : n < b)
                bester = i;
        }
        return KnotenMit(Kind<QTreeWidget>(u"TreeView1"_s)->invisibleRootItem(), bester, 0);
    }

    void KursWaehlen(QTreeWidgetItem *aKnoten) {
        Kind<QTreeWidget>(u"TreeView1"_s)->setCurrentItem(aKnoten);
    }

private:
    // Course nodes sit at depth 3 (root, semester, group, course) and carry their index.
    static QTreeWidgetItem *KnotenMit(QTreeWidgetItem *aKnoten, int aIndex, int aTiefe) {
        if (aTiefe == 3)
            return aKnoten->data(0, Qt::UserRole).toInt() == aIndex ? aKnoten : nullptr;
        for (int i = 0; i < aKnoten->childCount(); ++i)
            if (QTreeWidgetItem *treffer = KnotenMit(aKnoten->child(i), aIndex, aTiefe + 1))
                return treffer;
        return nullptr;
    }

    TfrmMain FFenster;
};

// "Datei laden" in a program just started: the window is made and freed outside the time.
void DateiLaden(benchmark::State &aState) {
    Messen(aState, [&] {
        for (auto _ : aState) {
            aState.PauseTiming();
            auto fenster = std::make_unique<TfrmMain>();
            fenster->resize(1120, 720);
            fenster->show();
            QCoreApplication::processEvents();
            aState.ResumeTiming();
            fenster->NotendateiLaden(BeispielArchiv(aState.range(0)));
            QCoreApplication::processEvents();
            fenster->repaint();
            aState.PauseTiming();
            fenster.reset();
            aState.ResumeTiming();
        }
    });
}

void Sichern(benchmark::State &aState) {
    Messen(aState, [&] {
        const QString kopie = BenchPfad(u"Sichern"_s, aState.range(0));
        QFile::remove(kopie);
        QFile::copy(BeispielArchiv(aState.range(0)), kopie);
        TFenster fenster(kopie);
        for (auto _ : aState)
            fenster.Ausfuehren(u"acSichern"_s);
    });
}

void BaeumeAufbauen(benchmark::State &aState) {
    Messen(aState, [&] {
        TFenster fenster(BeispielArchiv(aState.range(0)));
        for (auto _ : aState) {
            fenster->KursbaumAufbauen();
            fenster->SchuelerbaumAufbauen();
            fenster.Zeichnen();
        }
    });
}

void GroesstenKursWaehlen(benchmark::State &aState) {
    Messen(aState, [&] {
        TFenster fenster(BeispielArchiv(aState.range(0)));
        QTreeWidgetItem *groesster = fenster.KursKnoten(true);
        QTreeWidgetItem *kleinster = fenster.KursKnoten(false);
        for (auto _ : aState) {
            aState.PauseTiming();
            fenster.KursWaehlen(kleinster);
            fenster.Zeichnen();
            aState.ResumeTiming();
            fenster.KursWaehlen(groesster);
            fenster.Zeichnen();
        }
        aState.counters["Schueler"] = double(fenster->GruppenSchueler().size());
    });
}

void NotenPunkteUmschalten(benchmark::State &aState) {
    Messen(aState, [&] {
        TFenster fenster(BeispielArchiv(aState.range(0)));
        fenster.KursWaehlen(fenster.KursKnoten(true));
        auto *schalter = fenster.Kind<QCheckBox>(u"Switch1"_s);
        for (auto _ : aState) {
            schalter->setChecked(!schalter->isChecked());
            fenster.Zeichnen();
        }
    });
}

void VorschlagAlleUebernehmen(benchmark::State &aState) {
    Messen(aState, [&] {
        TFenster fenster(BeispielArchiv(aState.range(0)));
        fenster.KursWaehlen(fenster.KursKnoten(true));
        // Only the first round changes grades, so only it asks: "Alle übernehmen".
        TDialogSeam::QueueAnswer(true);
        for (auto _ : aState) {
            fenster.Ausfuehren(u"acVorgabeAlle"_s);
            fenster.Zeichnen();
        }
    });
}

// A grade typed into the middle row of the largest course ("Zuruecknehmen": the undo of it):
// one undo step with what follows from it (the KG, the proposal), the window repainted.
// The other half of each round runs outside the time.
template <bool Zuruecknehmen> void NoteEintragen(benchmark::State &aState) {
    Messen(aState, [&] {
        TFenster fenster(BeispielArchiv(aState.range(0)));
        fenster.KursWaehlen(fenster.KursKnoten(true));
        auto *grid = fenster.Kind<QAbstractItemView>(u"NotenGrid1"_s);
        QAbstractItemModel *modell = grid->model();
        const QModelIndex k1 = modell->index(modell->rowCount() / 2, spK1);
        QUndoStack &stapel = fenster->Notenbuch().Stapel();
        int punkte = 0;
        const auto eintragen = [&] {
            // Always a new value, so every round is a real change.
            punkte = (punkte + 1) % 16;
            if (modell->data(k1).toString() == QString::number(punkte))
                punkte = (punkte + 1) % 16;
            modell->setData(k1, QString::number(punkte));
            fenster.Zeichnen();
        };
        const auto zuruecknehmen = [&] {
            stapel.undo();
            fenster.Zeichnen();
        };
        for (auto _ : aState) {
            aState.PauseTiming();
            if (Zuruecknehmen) {
                eintragen();
                aState.ResumeTiming();
                zuruecknehmen();
            } else {
                aState.ResumeTiming();
                eintragen();
                aState.PauseTiming();
                zuruecknehmen();
                aState.ResumeTiming();
            }
        }
        aState.counters["Schritte"] = double(stapel.count());
    });
}

void NoteEintragen(benchmark::State &aState) {
    NoteEintragen<false>(aState);
}

void NoteZuruecknehmen(benchmark::State &aState) {
    NoteEintragen<true>(aState);
}

// One key typed into the pupil search of the pupil view, the tree filtered and repainted:
// the first letters of a surname one by one, then the field cleared, round after round.
void SchuelerSuchen(benchmark::State &aState) {
    Messen(aState, [&] {
        TFenster fenster(BeispielArchiv(aState.range(0)));
        fenster.Kind<QTabWidget>(u"TabControl1"_s)->setCurrentIndex(1);
        fenster.Zeichnen();
        auto *feld = fenster.Kind<QLineEdit>(u"edSchuelerSuche"_s);
        const QString name = fenster->Notenbuch().Schueler().Items(0)->Name();
        const QStringList tasten{name.left(1), name.left(2), name.left(3), QString()};
        qsizetype taste = 0;
        for (auto _ : aState) {
            feld->setText(tasten.at(taste++ % tasten.size()));
            fenster.Zeichnen();
        }
    });
}

template <void (TDruckdaten::*Fuellen)(const TDruckQuelle &)>
void Druckpuffer(benchmark::State &aState) {
    Messen(aState, [&] {
        TFenster fenster(BeispielArchiv(aState.range(0)));
        TDruckdaten daten;
        int zeilen = 0;
        for (auto _ : aState) {
            // As printing does: a fresh view of the grade book for every fill.
            const TNotenbuch &buch = fenster->Notenbuch();
            (daten.*Fuellen)(TDruckQuelle(buch.Header(), buch.Schueler(), buch.Noten()));
            // The lines are sorted when first read: part of every fill.
            zeilen = daten.PrintBuffer().Count();
        }
        aState.counters["Zeilen"] = double(zeilen);
    });
}

void DruckpufferKurssicht(benchmark::State &aState) {
    Druckpuffer<&TDruckdaten::KurssichtZeilenErzeugen>(aState);
}

void DruckpufferSchuelersicht(benchmark::State &aState) {
    Druckpuffer<&TDruckdaten::SchuelersichtZeilenErzeugen>(aState);
}

BENCHMARK(DateiLaden)->Apply(AlleGroessen);
BENCHMARK(Sichern)->Apply(AlleGroessen);
BENCHMARK(BaeumeAufbauen)->Apply(AlleGroessen);
BENCHMARK(GroesstenKursWaehlen)->Apply(AlleGroessen);
BENCHMARK(NotenPunkteUmschalten)->Apply(AlleGroessen);
BENCHMARK(VorschlagAlleUebernehmen)->Apply(AlleGroessen);
BENCHMARK(NoteEintragen)->Apply(AlleGroessen);
BENCHMARK(NoteZuruecknehmen)->Apply(AlleGroessen);
BENCHMARK(SchuelerSuchen)->Apply(AlleGroessen);
BENCHMARK(DruckpufferKurssicht)->Apply(AlleGroessen);
BENCHMARK(DruckpufferSchuelersicht)->Apply(AlleGroessen);

const std::vector<std::string> Schritte = {"DateiLaden",
                                           "Sichern",
                                           "BaeumeAufbauen",
                                           "GroesstenKursWaehlen",
                                           "NotenPunkteUmschalten",
                                           "VorschlagAlleUebernehmen",
                                           "NoteEintragen",
                                           "NoteZuruecknehmen",
                                           "SchuelerSuchen",
                                           "DruckpufferKurssicht",
                                           "DruckpufferSchuelersicht"};

bool Ausgeben(const TZusammenfassung &aZ) {
    std::printf("\n%-26s %10s %10s %10s\n", "step (median ms)", "200", "2000", "10000");
    for (const std::string &schritt : Schritte) {
        std::printf("%-26s", schritt.c_str());
        for (const TGroesse &g : Groessen)
            std::printf(" %10.1f", aZ.Zeit(schritt, g.Schueler));
        std::printf("\n");
    }
    return aZ.WachstumPruefen(Schritte);
}

// The kernel's account of this process: peak ("VmHWM") or current ("VmRSS") resident set.
double Megabyte(const char *aFeld) {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith(aFeld))
            return zeile.mid(int(std::strlen(aFeld))).trimmed().split(' ').first().toDouble() /
                   1024.0;
    return -1;
}

int SpeicherMessen(const QString &aArchiv) {
    TfrmMain leer;
    leer.show();
    QCoreApplication::processEvents();
    const double ohne = Megabyte("VmHWM:");
    {
        TFenster fenster(aArchiv);
        fenster.KursWaehlen(fenster.KursKnoten(true));
        fenster.Zeichnen();
        std::printf("%s: %d pupils, %d courses\n", qPrintable(aArchiv),
                    int(fenster->Notenbuch().Schueler().Count()),
                    int(fenster->Notenbuch().Noten().Count()));
    }
    std::printf("peak resident memory: %.1f MB without a file, %.1f MB with the file loaded "
                "and its largest course shown\n",
                ohne, Megabyte("VmHWM:"));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    HaldeEinrichten(); // as the programs do
    // The real window, without a display; its settings and dialogs stay out of the way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform warns about window hints it ignores, on every show.
    qInstallMessageHandler([](QtMsgType aTyp, const QMessageLogContext &, const QString &aText) {
        if (aTyp == QtCriticalMsg || aTyp == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(aText));
    });
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dokumente;
    SetDokumentenOrdner(dokumente.path());
    TDialogSeam::Activate();

    if (argc == 3 && std::strcmp(argv[1], "--speicher") == 0)
        return SpeicherMessen(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !BeispieleSchreiben())
        return 1;
    TZusammenfassung zusammenfassung;
    benchmark::RunSpecifiedBenchmarks(&zusammenfassung);
    benchmark::Shutdown();
    return Ausgeben(zusammenfassung) ? 0 : 1;
}
