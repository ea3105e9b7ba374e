#!/usr/bin/python3
"""The Kursliste side by side with a ReportLab peer.

    bench/peer_reportlab.py vergleich [--pupils 2000] [--courses 150] [--runs 5] [--cli PATH]
    bench/peer_reportlab.py pdf ARCHIV AUSGABE.pdf

"pdf" is the peer: it reads the archive's tables itself (zipfile, split at the separator)
and writes the same lists with ReportLab's platypus, page for page as the shipped template
lays them out (same margins, band heights and line heights, so both print the same pages):
one table per course starting on a new page, the course's title block and the column
headings repeated on each of its pages, the course's mean and head count after its rows,
a line, "Gedruckt am …" and "Seite x von y" at the foot of every page.
"vergleich" makes a sample archive with veltaris-cli, runs both in turn (interleaved, so
the machine's moods fall on both alike) and prints the medians, PDF sizes, pages, peak
memory and the ratios. Needs Debian's python3-reportlab and pdfinfo (poppler-utils).
"""

import argparse
import csv
import io
import os
import statistics
import subprocess
import sys
import tempfile
import time
import unicodedata
import zipfile

WURZEL = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOTEN = ["6", "5-", "5", "5+", "4-", "4", "4+", "3-", "3", "3+", "2-", "2", "2+", "1-", "1",
         "1+"]


ENDUNGEN = ("_Header.txt", "_Schueler.txt", "_SchuelerFaecher.txt", "_Index.txt")


def tabelle(archiv, endung):
    # The course table is the one ".txt" member without another table's ending.
    name = next(n for n in archiv.namelist() if n.endswith(endung) and
                (endung != ".txt" or not n.endswith(ENDUNGEN)))
    roh = archiv.read(name)
    try:
        text = roh.decode("utf-8-sig")
    except UnicodeDecodeError:
        text = roh.decode("cp1252")
    kopf = text.split("\n", 1)[0]
    trenner = ";" if kopf.count(";") >= kopf.count(",") else ","
    return list(csv.DictReader(io.StringIO(text), delimiter=trenner))


SONSTIGE = ["AT", "", "E1", "E2", "E3", "AM", "NB", "NT", "NE", "LM"]


def teilnote(index):
    # Partial grades are stored as places in the grade list: 0-15 points, then the others.
    i = int(index or 17)
    return str(i) if i < 16 else (SONSTIGE[i - 16] if i - 16 < len(SONSTIGE) else "")


def stunden(wert):
    return "" if wert in (None, "", "0") else wert


def sortierschluessel(text):
    # As the regional collation orders names: accents and letter case only break ties.
    ohne = unicodedata.normalize("NFD", text)
    return "".join(c for c in ohne if not unicodedata.combining(c)).casefold(), text


def kurse_lesen(pfad):
    with zipfile.ZipFile(pfad) as archiv:
        kopf = tabelle(archiv, "_Header.txt")[0]
        schueler = tabelle(archiv, "_Schueler.txt")
        wahlen = tabelle(archiv, "_SchuelerFaecher.txt")
        mitglieder = tabelle(archiv, "_Index.txt")
        kurse = tabelle(archiv, ".txt")
    person = {s["IdNr"]: s for s in schueler}
    wahl = {(w["Name"], w["Vorname"], w["GebDat"], w["Fachkrz"]): w for w in wahlen}
    je_kurs = {}
    for m in mitglieder:
        je_kurs.setdefault(m["Index"], []).append(m["IdNr"])
    for kurs in sorted(kurse, key=lambda k: sortierschluessel(k["Bezeichnung"])):
        zeilen = []
        for idnr in je_kurs.get(kurs["Id"], []):
            s = person.get(idnr)
            if not s:
                continue
            w = wahl.get((s["Name"], s["Vorname"], s["GebDat"], kurs["Fach"]), {})
            note = w.get("Note", "")
            punkte = str(NOTEN.index(note)) if note in NOTEN else ""
            zeilen.append([f'{s["Name"]}, {s["Vorname"]}'] +
                          [teilnote(w.get(k)) for k in ("Kl1", "Kl2", "KLG", "SoMi1", "SoMi2",
                                                        "SomiG")] +
                          [note, punkte, stunden(w.get("FehlStd")), stunden(w.get("UFehlStd")),
                           "ja" if w.get("Mahnung") == "1" else ""])
        zeilen.sort(key=lambda z: sortierschluessel(z[0]))
        yield kopf, kurs, zeilen


def pdf(archiv, ausgabe):
    from reportlab.lib import colors
    from reportlab.lib.pagesizes import A4
    from reportlab.lib.styles import ParagraphStyle
    from reportlab.lib.units import mm
    from reportlab.pdfgen import canvas
    from reportlab.platypus import (BaseDocTemplate, Flowable, Frame, PageBreak, PageTemplate,
                                    Paragraph, Table, TableStyle)

    breite, hoehe = A4
    links, oben = 15 * mm, 10 * mm
    kopf = ["Name", "K1", "K2", "KG", "S1", "S2", "SG", "Note", "Punkte", "Fehlstd.", "unent.",
            "Mahnung"]
    breiten = [53 * mm] + [10 * mm] * 6 + [12 * mm, 13 * mm, 15 * mm, 14 * mm, 17 * mm]
    stil = TableStyle([("FONT", (0, 0), (-1, 0), "Helvetica-Bold", 8),
                       ("FONT", (0, 1), (-1, -1), "Helvetica", 9),
                       ("LINEBELOW", (0, 0), (-1, 0), 0.2 * mm, colors.black),
                       ("LINEBELOW", (0, 1), (-1, -1), 0.1 * mm, colors.black),
                       ("ALIGN", (1, 0), (-1, -1), "CENTER"),
                       ("VALIGN", (0, 0), (-1, -1), "TOP"),
                       ("TOPPADDING", (0, 0), (-1, -1), 0.5 * mm),
                       ("BOTTOMPADDING", (0, 0), (-1, -1), 0),
                       ("LEFTPADDING", (0, 0), (-1, -1), 0),
                       ("RIGHTPADDING", (0, 0), (-1, -1), 0)])
    fuss = ParagraphStyle("Fuss", fontName="Helvetica-Bold", fontSize=10, leading=12,
                          spaceBefore=2.5 * mm)
    heute = time.strftime("%d.%m.%Y")

    class Kursmarke(Flowable):
        # Tells the canvas which course the page shows: its title block is drawn on each.
        def __init__(self, kopf, kurs):
            super().__init__()
            self.kopf, self.kurs = kopf, kurs

        def wrap(self, *_):
            return 0, 0

        def draw(self):
            self.canv.kurskopf = (self.kopf, self.kurs)

    def geschichte(kurse):
        teile = []
        for kopfdaten, kurs, zeilen in kurse:
            if teile:
                teile.append(PageBreak())
            teile.append(Kursmarke(kopfdaten, kurs))
            teile.append(Table([kopf] + zeilen, colWidths=breiten, repeatRows=1, style=stil,
                               rowHeights=[7 * mm] + [6 * mm] * len(zeilen)))
            punkte = [int(z[8]) for z in zeilen if z[8]]
            mittel = f"{sum(punkte) / len(punkte):.2f}".replace(".", ",") if punkte else ""
            teile.append(Paragraph(f"Notenmittel des Kurses: {mittel}&nbsp;&nbsp;&nbsp;&nbsp;"
                                   f"Anzahl Schüler: {len(zeilen)}", fuss))
        return teile

    class Leinwand(canvas.Canvas):
        # ReportLab's one-pass "page x of y": pages are kept until the count is known.
        def __init__(self, *args, **kwargs):
            super().__init__(*args, **kwargs)
            self.seiten = []
            self.kurskopf = None

        def showPage(self):
            self.seiten.append(dict(self.__dict__))
            self._startPage()

        def titel(self):
            kopfdaten, kurs = self.kurskopf
            y = hoehe - oben
            self.setFont("Helvetica-Bold", 16)
            self.drawString(links, y - 6 * mm, "Kursliste")
            self.setFont("Helvetica", 10)
            jahr = kopfdaten.get("Semester", "")[:4]
            self.drawString(links, y - 13 * mm, f"Schuljahr {jahr}/{jahr[2:]}")
            self.drawRightString(breite - 10 * mm, y - 13 * mm, " ".join(
                kopfdaten.get(k, "") for k in ("LehrerAmtsBez", "LehrerVorname", "LehrerName")))
            self.setFont("Helvetica-Bold", 12)
            self.drawString(links, y - 20 * mm, f'Kurs {kurs["Bezeichnung"]} – '
                                                f'{kurs["Kursart"]}, Gruppe {kurs["Gruppe"]}')
            self.setLineWidth(0.4 * mm)
            self.line(links, y - 22.5 * mm, breite - 10 * mm, y - 22.5 * mm)

        def save(self):
            for zustand in self.seiten:
                self.__dict__.update(zustand)
                if self.kurskopf:
                    self.titel()
                self.setLineWidth(0.2 * mm)
                self.line(links, 18 * mm - 1 * mm, breite - 10 * mm, 18 * mm - 1 * mm)
                self.setFont("Helvetica", 8)
                self.drawString(links, 12 * mm, f"Gedruckt am {heute}")
                self.drawRightString(breite - 10 * mm, 12 * mm,
                                     f"Seite {self._pageNumber} von {len(self.seiten)}")
                super().showPage()
            super().save()

    # The frame lies between the title block (24 mm) and the page footer (8 mm).
    unten = 10 * mm + 8 * mm
    rahmen = Frame(links, unten, breite - links - 10 * mm, hoehe - oben - 24 * mm - unten,
                   leftPadding=0, rightPadding=0, topPadding=0, bottomPadding=0)
    dokument = BaseDocTemplate(ausgabe, pagesize=A4, title="Kursliste",
                               pageTemplates=[PageTemplate(frames=[rahmen])])
    dokument.build(geschichte(kurse_lesen(archiv)), canvasmaker=Leinwand)


def lauf(befehl):
    """Wall time in seconds and peak memory in MB of one run."""
    anfang = time.perf_counter()
    ergebnis = subprocess.run(["/usr/bin/time", "-f", "%M"] + befehl, capture_output=True,
                              text=True, check=True)
    sekunden = time.perf_counter() - anfang
    return sekunden, int(ergebnis.stderr.strip().splitlines()[-1]) / 1024


def seiten(datei):
    info = subprocess.run(["pdfinfo", datei], capture_output=True, text=True, check=True).stdout
    return int(next(z.split()[-1] for z in info.splitlines() if z.startswith("Pages:")))


def vergleich(a):
    with tempfile.TemporaryDirectory() as ordner:
        archiv = os.path.join(ordner, "Schule.velt")
        subprocess.run([a.cli, "sample", "--pupils", str(a.pupils), "--courses", str(a.courses),
                        archiv], check=True, capture_output=True)
        wer = {
            "Veltaris": [a.cli, "report", "--template",
                         os.path.join(WURZEL, "resources/Formulare/Kursliste.rtn"), archiv,
                         os.path.join(ordner, "veltaris.pdf")],
            "ReportLab": ["/usr/bin/python3", os.path.abspath(__file__), "pdf", archiv,
                          os.path.join(ordner, "reportlab.pdf")],
        }
        zeiten = {n: [] for n in wer}
        speicher = {n: [] for n in wer}
        for _ in range(a.runs):
            for name, befehl in wer.items():
                sekunden, mb = lauf(befehl)
                zeiten[name].append(sekunden)
                speicher[name].append(mb)
        print(f"Kursliste, {a.pupils} pupils / {a.courses} courses, median of {a.runs} runs")
        print(f"{'tool':10} {'wall s':>8} {'PDF MB':>8} {'pages':>6} {'peak MB':>8}")
        werte = {}
        for name in wer:
            pdf_datei = wer[name][-1]
            werte[name] = (statistics.median(zeiten[name]), os.path.getsize(pdf_datei) / 1e6)
            print(f"{name:10} {werte[name][0]:8.2f} {werte[name][1]:8.2f} {seiten(pdf_datei):6d} "
                  f"{max(speicher[name]):8.0f}")
        v, r = werte["Veltaris"], werte["ReportLab"]
        print(f"ReportLab / Veltaris time: {r[0] / v[0]:.2f}x (target >= 2.0x); "
              f"Veltaris / ReportLab PDF size: {v[1] / r[1]:.2f}x (target <= 1.2x)")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    sub = p.add_subparsers(dest="befehl", required=True)
    v = sub.add_parser("vergleich")
    v.add_argument("--pupils", type=int, default=2000)
    v.add_argument("--courses", type=int, default=150)
    v.add_argument("--runs", type=int, default=5)
    v.add_argument("--cli", default="/tmp/build-rel/tools/veltaris-cli")
    d = sub.add_parser("pdf")
    d.add_argument("archiv")
    d.add_argument("ausgabe")
    a = p.parse_args()
    if a.befehl == "pdf":
        pdf(a.archiv, a.ausgabe)
    else:
        vergleich(a)


if __name__ == "__main__":
    sys.exit(main())
